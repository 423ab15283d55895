#include <engine/core/Application.h>
#include <engine/core/Random.h>
#include <engine/core/TypeName.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/geometric.hpp>
#include <set>
#include <unistd.h>

namespace Outer::Inner {
struct Thing {};
} // namespace Outer::Inner

TEST(TypeName, QualifiedNamesUseDotsAndShortNamesDropNamespaces) {
    EXPECT_EQ(Engine::QualifiedTypeName<Outer::Inner::Thing>(), "Outer.Inner.Thing");
    EXPECT_EQ(Engine::ShortTypeName<Outer::Inner::Thing>(), "Thing");
}

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirEnds) {
    Engine::Random::Seed(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(Engine::Random::Next());
    Engine::Random::Seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Engine::Random::Next(), first[i]);

    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = Engine::Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
        float f = Engine::Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        ASSERT_LE(glm::length(Engine::Random::InsideUnitSphere()), 1.f + 1e-6f);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Engine::Random::Range(3, 3), 3); // empty range gives min
}

TEST(Application, DataPathFollowsXdgThenHomeThenOverrideAndIsCreated) {
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path() / ("cs-app-" + std::to_string(::getpid()));
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    ::setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
    Engine::Application::Reset();
    EXPECT_EQ(Engine::Application::PersistentDataPath(), base / "xdg" / "comfort-station");
    EXPECT_TRUE(fs::is_directory(base / "xdg" / "comfort-station"));

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (base / "home").c_str(), 1);
    Engine::Application::Reset();
    EXPECT_EQ(Engine::Application::PersistentDataPath(), base / "home" / ".local" / "share" / "comfort-station");

    Engine::Application::PersistentDataPath(base / "chosen");
    EXPECT_EQ(Engine::Application::PersistentDataPath(), base / "chosen");
    EXPECT_TRUE(fs::is_directory(base / "chosen"));

    ::setenv("HOME", oldHome.c_str(), 1);
    Engine::Application::Reset();
    fs::remove_all(base);
}
