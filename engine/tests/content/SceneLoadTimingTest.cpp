// When an asynchronous scene load completes relative to the frame that asked for it.
#include <engine/content/Assets.h>
#include <engine/core/Runtime.h>
#include <engine/content/SceneManager.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;

namespace {

// Asks for a scene load from its first frame, like a level runner does.
class LoadOnStart : public Component {
public:
    std::string scene;
    bool completed = false;

protected:
    void Start() override {
        // The callback holds a bare this, so the component must still exist when the load
        // completes.
        SceneManager::LoadSceneAsync(scene, [this] { completed = true; });
    }
};

class SceneLoadTiming : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // The process id and test name keep test processes running at the same time out of each
        // other's folders.
        _root = std::filesystem::temp_directory_path() /
                ("cs-load-timing-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root / "scenes");
        for (const char* name : {"First", "Second"})
            std::ofstream(_root / "scenes" / (std::string(name) + ".scene.json")) << R"({"objects": []})";
        _previousRoot = Assets::ContentRoot();
        Assets::ContentRoot(_root);
    }
    void TearDown() override {
        // Objects go first, while the content root and its files still exist; the root is restored
        // before its folder is deleted.
        Runtime::Reset();
        Assets::ContentRoot(_previousRoot);
        std::filesystem::remove_all(_root);
    }
    std::filesystem::path _root;
    std::filesystem::path _previousRoot;
};

TEST_F(SceneLoadTiming, ALoadAskedForInsideAFrameCompletesAtTheEndOfTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    GameObject* asker = GameObject::Create("asker");
    // Replacing First would otherwise destroy the asker, and the callback would write into a dead
    // component.
    DontDestroyOnLoad(asker);
    auto* component = asker->AddComponent<LoadOnStart>();
    component->scene = "Second";

    // Start runs in this frame and only places the request, so First is still active afterwards.
    Runtime::Tick(1.f / 60.f);
    EXPECT_FALSE(component->completed);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");

    // The next full frame carries out the load and runs the callback.
    Runtime::Tick(1.f / 60.f);
    EXPECT_TRUE(component->completed);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
}

TEST_F(SceneLoadTiming, ALoadAskedForBetweenFramesCompletesAtTheEndOfTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Runtime::Tick(1.f / 60.f);
    // Asked for outside a frame, the load needs just one Tick; asked for in Start, it needs the
    // rest of that frame and another.
    AsyncOperation op = SceneManager::LoadSceneAsync("Second");
    EXPECT_FALSE(op.IsDone());
    Runtime::Tick(1.f / 60.f);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
}

} // namespace
