/*
 * Checks that a synchronous load returns true for a scene that builds, and false with a logged
 * error for one naming an unknown component type. Runtime is reset at both ends to keep tests
 * apart.
 */
#include "TempContent.h"

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/content/SceneManager.h>
#include <gtest/gtest.h>

using namespace Engine;

TEST(SceneLoadResultTest, LoadSceneReportsAFailedBuild) {
    Runtime::Reset();
    TempContent content;
    content.Write("scenes/Good.scene.json", R"({"objects": [{"name": "A"}]})");
    content.Write("scenes/Broken.scene.json",
                  R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})");
    ScopedLogCapture log;
    EXPECT_TRUE(SceneManager::LoadScene("Good"));
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "unknown component type 'NoSuchType'"));
    Runtime::Reset();
}
