// Loading scene files: what they build, when an asynchronous load completes, and how a file or an
// installer that fails half-way is reported without leaving anything behind.
#include "content/ContainmentFixture.h"
#include "content/ScenesFixture.h"

#include <engine/content/Assets.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/Runtime.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace ContentTest;

// Follows one scene from file to live objects: plain fields, references by id, a shared settings
// asset, a nested template and a call stored in the file.
TEST_F(Scenes, SceneFileWithReferencesAssetsTemplatesAndPersistentCalls) {
    ASSERT_TRUE(SceneManager::LoadScene("Alpha"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Alpha");
    Probe* door = FindProbe("door");
    Probe* sw = FindProbe("switch");
    // Both pointers are dereferenced from here on, so a missing probe must end the test.
    ASSERT_TRUE(door && sw);
    EXPECT_EQ(door->count, 3);
    EXPECT_EQ(door->offset, glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(door->gameObject().transform().Position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(door->gameObject().transform().EulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(sw->gameObject().Layer(), 5);
    // An id in the file becomes a pointer of the field's own type: a Probe here, the GameObject
    // that carries it on the next line.
    EXPECT_EQ(sw->other, door);
    EXPECT_EQ(sw->door, &door->gameObject());
    ASSERT_NE(sw->speed, nullptr);
    EXPECT_FLOAT_EQ(sw->speed->walk, 2.5f);
    EXPECT_EQ(&Assets::Settings<Speed>("settings/Speed.json"), sw->speed); // cached by path
    ASSERT_TRUE(sw->crate);

    sw->onPressed.Invoke();
    // The stored call finds Probe::Open by the name registered in Probe::Reflect.
    EXPECT_EQ(door->opened, 1);
    // Once the call's target is gone the call is skipped; listeners added in code still run.
    int heard = 0;
    sw->onPressed.AddListener([&] { ++heard; });
    // From here on door must not be used, nor the two pointers to it held by sw.
    Engine::Runtime::DestroyImmediate(&door->gameObject());
    sw->onPressed.Invoke();
    EXPECT_EQ(heard, 1);

    // The nested template keeps its own ids: its Probe points at its own lid.
    Probe* nested = FindProbe("crate");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->gameObject().Name(), "Nested crate");
    // Checked before use, since an unresolved reference would leave the field's null default.
    ASSERT_NE(nested->target, nullptr);
    EXPECT_EQ(nested->target->gameObject().Name(), "Lid");
    EXPECT_EQ(nested->target->Parent(), &nested->gameObject().transform());

    // The project context installed before the scene's objects woke.
    EXPECT_EQ(Probe::Journal().front(), "door:Awake:injected:from project");
}

TEST_F(Scenes, AsyncLoadCompletesInALaterFrameAndReplacesTheOldScene) {
    ASSERT_TRUE(SceneManager::LoadScene("Beta"));
    GameObject* keeper = GameObject::Create("keeper");
    // Marks the object to survive the change of scene; the Ref below tells whether it did.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);
    // Drops what loading Beta wrote, so that entries 0 and 1 below belong to the replacement.
    Probe::Journal().clear();

    bool completed = false;
    AsyncOperation op = SceneManager::LoadSceneAsync("Alpha", [&] { completed = true; });
    EXPECT_FALSE(op.IsDone());
    // The old scene stays active until the load completes, so code that runs after the request
    // still sees Beta.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Beta");
    Tick(1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Alpha");
    EXPECT_EQ(FindProbe("beta"), nullptr);
    EXPECT_TRUE(keeperRef);
    ASSERT_GE(Probe::Journal().size(), 2u);
    // Alpha's probes journal their Awake too, so finding Beta's two entries first shows that the
    // old scene is torn down before the new one wakes.
    EXPECT_EQ(Probe::Journal()[0], "beta:OnDisable");
    EXPECT_EQ(Probe::Journal()[1], "beta:OnDestroy");
}

TEST_F(Scenes, BadSceneFilesAreReportedByNameAndNeverCrash) {
    struct Case {
        std::string scene;
        std::string expected;
    };
    // The last name would lead to the real Alpha scene as a path, so its refusal comes from the
    // check on names and not from a missing file.
    const std::vector<Case> cases = {
        {"Broken", "Broken.scene.json: malformed JSON"},
        {"Missing", "Missing.scene.json: cannot open file"},
        {"UnknownType", "unknown component type 'NoSuchThing'"},
        {"BadRef", "reference to unknown id 'nowhere'"},
        {"DuplicateId", "duplicate id 'x'"},
        {"PersistentChild", "only a top-level object can be persistent"},
        {"../scenes/Alpha", "a scene name has only letters"},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty log, so an error from an earlier one cannot satisfy its
        // check.
        ClearLog();
        EXPECT_FALSE(SceneManager::LoadScene(c.scene)) << c.scene;
        // Nothing of a scene whose objects do not build is left behind.
        EXPECT_EQ(FindProbe("x"), nullptr) << c.scene;
        EXPECT_TRUE(Logged(LogLevel::Error, c.expected)) << c.scene;
    }
    // A failed asynchronous load reports failure at once and loads nothing.
    AsyncOperation op = SceneManager::LoadSceneAsync("Missing");
    // No Tick is needed: a file that cannot be opened fails within the request, unlike a file that
    // opens but does not build.
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
}

namespace {
using SceneLoadResultTest = TestSupport::RuntimeFixture;
} // namespace

// Good loads first, which shows that the content folder works and that false for Broken comes from
// its component type.
TEST_F(SceneLoadResultTest, LoadSceneReportsAFailedBuild) {
    Content().Write("scenes/Good.scene.json", R"({"objects": [{"name": "A"}]})");
    Content().Write("scenes/Broken.scene.json",
                    R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})");
    EXPECT_TRUE(SceneManager::LoadScene("Good"));
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    EXPECT_TRUE(Logged(LogLevel::Error, "unknown component type 'NoSuchType'"));
}

// When an asynchronous scene load completes relative to the frame that asked for it.
namespace {

// Asks for a scene load from its first frame, like a level runner does.
class LoadOnStart : public Component {
public:
    std::string scene;
    bool completed = false;

protected:
    void Start() override {
        // The bare this in the callback requires the component to outlive the load.
        SceneManager::LoadSceneAsync(scene, [this] { completed = true; });
    }
};

class SceneLoadTiming : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first because Content() belongs to it.
        RuntimeFixture::SetUp();
        for (const char* name : {"First", "Second"})
            Content().Write(std::string("scenes/") + name + ".scene.json", R"({"objects": []})");
    }
};

TEST_F(SceneLoadTiming, ALoadAskedForInsideAFrameCompletesAtTheEndOfTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    GameObject* asker = GameObject::Create("asker");
    // Keeps the asker, and the flag its callback sets, alive when Second replaces First.
    DontDestroyOnLoad(asker);
    auto* component = asker->AddComponent<LoadOnStart>();
    component->scene = "Second";

    Tick(1);
    // Start has asked for the load within this frame, too late for it to complete in the same one.
    EXPECT_FALSE(component->completed);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");

    Tick(1);
    EXPECT_TRUE(component->completed);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
}

TEST_F(SceneLoadTiming, ALoadAskedForBetweenFramesCompletesAtTheEndOfTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Tick(1);
    // No frame is running, so the single Tick below is the whole wait.
    AsyncOperation op = SceneManager::LoadSceneAsync("Second");
    EXPECT_FALSE(op.IsDone());
    Tick(1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
}

} // namespace

// Content and wiring that fail half-way leave nothing behind, say which file was at fault, and
// never let one object outlive the services it was handed.
TEST_F(Containment, WrongJsonTypesAndOutOfRangeNumbersNameTheFile) {
    // The expected texts are fragments of the logged message. The template case shows how places
    // chain: first the spot in the scene that uses the template, then the template's file, then
    // the key inside it.
    const struct {
        const char* scene;
        const char* text;
        const char* expected;
    } cases[] = {
        {"NameIsNumber", R"({"objects": [{"name": 5}]})",
         "NameIsNumber.scene.json: 'objects[0].name': expected a string"},
        {"EnabledIsText",
         R"({"objects": [{"name": "A", "components": [{"type": "Woken", "enabled": "yes"}]}]})",
         "EnabledIsText.scene.json"},
        {"HugeLayer", R"({"objects": [{"name": "A", "layer": 1e300}]})",
         "HugeLayer.scene.json: 'objects[0].layer': expected a whole number"},
        {"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 40}]})", "layer must be 0..31"},
        {"UnknownKey", R"({"objects": [{"name": "A", "colour": "red"}]})",
         "UnknownKey.scene.json: 'objects[0].colour': unknown key"},
        {"BadChildTemplate", R"({"objects": [{"name": "A", "children": [{"prefab": "prefabs/Typo.json"}]}]})",
         "BadChildTemplate.scene.json: 'objects[0].children[0]': prefabs/Typo.json: 'activ': unknown key"},
    };
    // Only the last case uses this template; its misspelt key lies in the template and not in the
    // scene.
    Content().Write("prefabs/Typo.json", R"({"name": "T", "activ": false})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Content().Write(std::string("scenes/") + c.scene + ".scene.json", c.text);
        ClearLog();
        EXPECT_FALSE(SceneManager::LoadScene(c.scene));
        EXPECT_TRUE(Logged(LogLevel::Error, c.expected));
        // Nothing may remain, even where the fault lies in a component or child and its object was
        // already begun.
        EXPECT_TRUE(Runtime::Objects().empty());
    }
}

// The second object has no fault of its own. Its absence shows that a throwing installer stops the
// whole scene and not just the object it sits on.
TEST_F(Containment, AFailingInstallerLeavesNoHalfBuiltScene) {
    Content().Write("scenes/Inst.scene.json",
                    R"({"objects": [{"name": "I", "components": [{"type": "ThrowingInstaller"}]},
        {"name": "P", "components": [{"type": "Woken"}]}]})");
    EXPECT_FALSE(SceneManager::LoadScene("Inst"));
    EXPECT_TRUE(Logged(LogLevel::Error, "no bindings today"));
    EXPECT_TRUE(Runtime::FindObjectsOfType<Woken>(true).empty());
}

// The file is valid JSON, so the request itself succeeds and the fault appears only when the
// objects are built in a later frame.
TEST_F(Containment, AnAsynchronousLoadThatFailsToBuildSaysSo) {
    Content().Write("scenes/Broken.scene.json",
                    R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})");
    bool called = false;
    AsyncOperation op = SceneManager::LoadSceneAsync("Broken", [&] { called = true; });
    EXPECT_FALSE(op.Failed());
    Tick(2);
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    // The callback takes no result, so code that needs to know whether the scene is there must ask
    // the operation.
    EXPECT_TRUE(called); // a caller waiting for the load hears that it ended
}

// The project context supplies a service that the level's component uses in its last hook, so the
// order of teardown decides whether that service still exists.
TEST_F(Containment, ShutdownTearsScenesDownBeforeTheGameWideServicesTheyUse) {
    Content().Write("scenes/ProjectContext.json",
                    R"({"objects": [{"name": "PC", "components": [{"type": "OwningInstaller"}]}]})");
    Content().Write("scenes/Level.scene.json",
                    R"({"objects": [{"name": "U", "components": [{"type": "UsesServiceWhenGone"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    Tick(1);
    // Clears the static value so that the 7 below can come only from the teardown in Reset.
    UsesServiceWhenGone::Seen() = 0;
    Runtime::Reset(); // the level's OnDestroy still finds its service alive
    EXPECT_EQ(UsesServiceWhenGone::Seen(), 7);
}

TEST_F(Containment, APauseHookMayLoadASceneAtOnce) {
    Content().Write("scenes/First.scene.json",
                    R"({"objects": [{"name": "L", "components": [{"type": "LoadsOnPause"}]},
        {"name": "P", "components": [{"type": "Woken"}]}]})");
    Content().Write("scenes/Other.scene.json", R"({"objects": []})");
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Tick(1);
    // The hook replaces the scene while the pause is still being delivered, so delivery must cope
    // with its receivers being destroyed under it.
    Runtime::DeliverApplicationPause(true);
    // No Tick comes between, so the load has finished inside the hook.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Other");
    EXPECT_TRUE(Runtime::FindObjectsOfType<Woken>().empty());
}
