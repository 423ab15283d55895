// Templates: a copy is wired before it wakes, and one that fails to build leaves nothing behind.
#include "content/ContainmentFixture.h"
#include "content/ScenesFixture.h"

#include <engine/content/Assets.h>
#include <engine/content/Files.h>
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
    // Loading Beta has already journalled hooks; without this the exact comparison below would see
    // them too.
    Probe::Journal().clear();
    GameObject* copy = crate->Instantiate(SceneManager::GetActiveScene().Container(), glm::vec3(4, 0, 0),
                                          glm::quat(1, 0, 0, 0), nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().Position(), glm::vec3(4, 0, 0));
    // The child reports a world position, so the place given to Instantiate has moved it along
    // with the root.
    EXPECT_EQ(copy->transform().GetChild(0)->Position(), glm::vec3(4, 1, 0));
    // Awake writes whatever text Inject has stored by then. Had Awake run first, the entry would
    // end right after "Awake:".
    EXPECT_EQ(Probe::Journal(), std::vector<std::string>{"crate:Awake:injected:from project"});
}

TEST_F(Containment, ATemplateThatFailsToBuildLeavesNothingBehind) {
    // In both cases a valid Woken comes before the fault, in BadChild on the parent and in
    // MissingService on the same object, so there is something to clean up.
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
        // A build failure is reported by a null result and a logged error, not by an exception, so
        // callers must check the pointer.
        EXPECT_NO_THROW(made = Assets::LoadPrefab(std::string("prefabs/") + c.name + ".json")
                                   ->Instantiate(&container, nullptr));
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(Runtime::Objects().empty());
        EXPECT_TRUE(Logged(LogLevel::Error, std::string("prefabs/") + c.name + ".json"));
    }
}

TEST_F(Containment, OneTemplateLoadMakesAtMostTenThousandObjectsNestedTemplatesIncluded) {
    // Five small files, each using the next ten times: 11,111 objects from one load.
    Content().Write("prefabs/T4.json", R"({"name": "Leaf"})");
    // Each level names the one below it ten times, so T1 makes 1 + 10 + 100 + 1000 = 1111 objects
    // and T0 makes 1 + 10 × 1111 = 11111.
    for (int level = 3; level >= 0; --level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + "{\"prefab\": \"prefabs/T" + std::to_string(level + 1) +
                        ".json\"}";
        Content().Write("prefabs/T" + std::to_string(level) + ".json", "{\"children\": [" + children + "]}");
    }
    ClearLog();
    EXPECT_EQ(Assets::LoadPrefab("prefabs/T0.json")->Instantiate(nullptr, nullptr), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "the file makes more than 10000 objects"));
    // The load is stopped part-way, yet the objects made up to the cap are gone as well.
    EXPECT_TRUE(Runtime::Objects().empty());
    // The cap is per load, not per game: a thousand-object copy, three times over, is fine.
    ClearLog();
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(Assets::LoadPrefab("prefabs/T1.json")->Instantiate(nullptr, nullptr), nullptr);
    EXPECT_EQ(Runtime::Objects().size(), 3333u);
    // A program that makes large content of its own may raise the cap; no file can.
    const ContentCaps defaults = ContentCapsInForce();
    ContentCapsInForce({defaults.maxBytes, 20000});
    GameObject* big = Assets::LoadPrefab("prefabs/T0.json")->Instantiate(nullptr, nullptr);
    // The caps outlive the call that sets them, so they go back before the checks and later tests
    // meet the defaults.
    ContentCapsInForce(defaults);
    EXPECT_NE(big, nullptr);
    // The 3333 earlier copies still exist and did not count towards the raised cap of 20000.
    EXPECT_EQ(Runtime::Objects().size(), 3333u + 11111u);
}
