/*
 * Checks where Application puts its data folder and how it remembers a failed quit. Both are
 * process-wide state, so the tests call Reset to start afresh, and the path test points the
 * environment at a temporary folder to leave the user's own data alone.
 */
#include "support/TempFolder.h"

#include <engine/core/Application.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Application, DataPathFollowsXdgThenHomeThenOverrideAndIsCreated) {
    namespace fs = std::filesystem;
    TestSupport::TempFolder base;
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    ::setenv("XDG_DATA_HOME", (base.Path() / "xdg").c_str(), 1);
    // Forgets the path found earlier, so the next call reads the environment again.
    Engine::Application::Reset();
    EXPECT_EQ(Engine::Application::PersistentDataPath(), base.Path() / "xdg" / "comfort-station");
    EXPECT_TRUE(fs::is_directory(base.Path() / "xdg" / "comfort-station"));

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (base.Path() / "home").c_str(), 1);
    Engine::Application::Reset();
    EXPECT_EQ(Engine::Application::PersistentDataPath(),
              base.Path() / "home" / ".local" / "share" / "comfort-station");

    // An explicit path wins over the environment, and its folder is created too.
    Engine::Application::PersistentDataPath(base.Path() / "chosen");
    EXPECT_EQ(Engine::Application::PersistentDataPath(), base.Path() / "chosen");
    EXPECT_TRUE(fs::is_directory(base.Path() / "chosen"));

    ::setenv("HOME", oldHome.c_str(), 1);
    Engine::Application::Reset();
}

TEST(Application, AQuitWithAnErrorKeepsTheFirstFaultsCodeAndReasonUntilReset) {
    Engine::Application::Reset();
    EXPECT_EQ(Engine::Application::ExitCode(), 0);
    Engine::Application::QuitWithError(2, "first");
    // The later call is ignored, so a follow-on fault cannot hide the cause.
    Engine::Application::QuitWithError(3, "second");
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(Engine::Application::ExitCode(), 2);
    EXPECT_EQ(Engine::Application::ExitReason(), "first");
    Engine::Application::Reset();
    EXPECT_EQ(Engine::Application::ExitCode(), 0);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}
