// Templates: a copy is wired before it wakes, and one that fails to build leaves nothing behind.
#include "content/ContainmentFixture.h"
#include "content/ScenesFixture.h"

#include <engine/content/Assets.h>
#include <engine/content/Prefab.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Log.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace ContentTest;

TEST_F(Scenes, TemplateCopiesAreInjectedBeforeAwake) {
    ASSERT_TRUE(SceneManager::LoadScene("Beta"));
    PrefabRef crate = Assets::LoadPrefab("prefabs/Crate.json");
    Probe::Journal().clear();
    GameObject* copy = crate->Instantiate(SceneManager::GetActiveScene().Container(), glm::vec3(4, 0, 0),
                                          glm::quat(1, 0, 0, 0), nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().Position(), glm::vec3(4, 0, 0));
    EXPECT_EQ(copy->transform().GetChild(0)->Position(), glm::vec3(4, 1, 0));
    EXPECT_EQ(Probe::Journal(), std::vector<std::string>{"crate:Awake:injected:from project"});
}

TEST_F(Containment, ATemplateThatFailsToBuildLeavesNothingBehind) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"BadChild", R"({"name": "Root", "components": [{"type": "Woken"}],
                         "children": [{"name": "Kid", "components": [{"type": "NoSuchType"}]}]})"},
        {"MissingService", R"({"name": "N", "components": [{"type": "Woken"}, {"type": "NeedsMissing"}]})"},
    };
    DiContainer container;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Content().Write(std::string("prefabs/") + c.name + ".json", c.text);
        ClearLog();
        GameObject* made = nullptr;
        EXPECT_NO_THROW(made = Assets::LoadPrefab(std::string("prefabs/") + c.name + ".json")
                                   ->Instantiate(&container, nullptr));
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(Runtime::Objects().empty());
        EXPECT_TRUE(Logged(LogLevel::Error, std::string("prefabs/") + c.name + ".json"));
    }
}
