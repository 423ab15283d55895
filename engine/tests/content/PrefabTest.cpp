// Content and wiring that fail half-way leave nothing behind, say which file was at fault, and
// never let one object outlive the services it was handed.
#include "TempContent.h"
#include "TestSupport.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/DiContainer.h>
#include <engine/core/Log.h>
#include <engine/flow/MonoInstaller.h>
#include <engine/content/Prefab.h>
#include <engine/content/SceneManager.h>

using namespace Engine;

namespace {
class Woken : public Component {
public:
    bool awoken = false;

protected:
    void Awake() override { awoken = true; }
};

struct SharedService {
    int value = 7;
};

// Owns a service that scene objects use, as the game-wide installers own the broker and the save.
class OwningInstaller : public MonoInstaller {
public:
    std::unique_ptr<SharedService> owned;
    void InstallBindings(DiContainer& c) override {
        owned = std::make_unique<SharedService>();
        c.Bind<SharedService>().FromInstance(owned.get()).AsSingle();
    }
};

// Reads its service when it goes, as a level that saves on teardown does.
class UsesServiceWhenGone : public Component {
public:
    SharedService* service = nullptr;
    static int& Seen() {
        static int v = 0;
        return v;
    }
    void Inject(DiContainer& c) override { service = &c.Resolve<SharedService>(); }

protected:
    void OnDestroy() override { Seen() = service->value; }
};

class ThrowingInstaller : public MonoInstaller {
public:
    void InstallBindings(DiContainer&) override { throw DiException("no bindings today"); }
};

class NeedsMissing : public Component {
public:
    void Inject(DiContainer& c) override { c.Resolve<SharedService>("nowhere"); }
};

class LoadsOnPause : public Component {
protected:
    void OnApplicationPause(bool) override { SceneManager::LoadScene("Other"); }
};

class Containment : public EngineTest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto& r = ComponentRegistry::Instance();
        r.Register<Woken>();
        r.Register<OwningInstaller>();
        r.Register<UsesServiceWhenGone>();
        r.Register<ThrowingInstaller>();
        r.Register<NeedsMissing>();
        r.Register<LoadsOnPause>();
    }
    TempContent content;
};
} // namespace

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
        content.Write(std::string("prefabs/") + c.name + ".json", c.text);
        ScopedLogCapture log;
        GameObject* made = nullptr;
        EXPECT_NO_THROW(made = Assets::LoadPrefab(std::string("prefabs/") + c.name + ".json")->Instantiate(&container, nullptr));
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(Runtime::Objects().empty());
        EXPECT_TRUE(log->Contains(LogLevel::Error, std::string("prefabs/") + c.name + ".json"));
    }
}

TEST_F(Containment, WrongJsonTypesAndOutOfRangeNumbersNameTheFile) {
    const struct {
        const char* scene;
        const char* text;
        const char* expected;
    } cases[] = {
        {"NameIsNumber", R"({"objects": [{"name": 5}]})", "NameIsNumber.scene.json: bad object description"},
        {"EnabledIsText", R"({"objects": [{"name": "A", "components": [{"type": "Woken", "enabled": "yes"}]}]})",
         "EnabledIsText.scene.json"},
        {"HugeLayer", R"({"objects": [{"name": "A", "layer": 1e300}]})", "HugeLayer.scene.json: expected a whole number"},
        {"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 40}]})", "layer must be 0..31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        content.Write(std::string("scenes/") + c.scene + ".scene.json", c.text);
        ScopedLogCapture log;
        EXPECT_FALSE(SceneManager::LoadScene(c.scene));
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.expected))
            << (log->Entries().empty() ? std::string("no log") : log->Entries().front().message);
        EXPECT_TRUE(Runtime::Objects().empty());
    }
}

TEST_F(Containment, AFailingInstallerLeavesNoHalfBuiltScene) {
    content.Write("scenes/Inst.scene.json", R"({"objects": [{"name": "I", "components": [{"type": "ThrowingInstaller"}]},
        {"name": "P", "components": [{"type": "Woken"}]}]})");
    ScopedLogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Inst"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no bindings today"));
    EXPECT_TRUE(Runtime::FindObjectsOfType<Woken>(true).empty());
}

TEST_F(Containment, AnAsynchronousLoadThatFailsToBuildSaysSo) {
    content.Write("scenes/Broken.scene.json", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})");
    ScopedLogCapture log;
    bool called = false;
    AsyncOperation op = SceneManager::LoadSceneAsync("Broken", [&] { called = true; });
    EXPECT_FALSE(op.Failed());
    Frames(2);
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    EXPECT_TRUE(called); // a caller waiting for the load hears that it ended
}

TEST_F(Containment, ShutdownTearsScenesDownBeforeTheGameWideServicesTheyUse) {
    content.Write("scenes/ProjectContext.json",
                  R"({"objects": [{"name": "PC", "components": [{"type": "OwningInstaller"}]}]})");
    content.Write("scenes/Level.scene.json", R"({"objects": [{"name": "U", "components": [{"type": "UsesServiceWhenGone"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    Frames(1);
    UsesServiceWhenGone::Seen() = 0;
    Runtime::Reset(); // the level's OnDestroy still finds its service alive
    EXPECT_EQ(UsesServiceWhenGone::Seen(), 7);
}

TEST_F(Containment, APauseHookMayLoadASceneAtOnce) {
    content.Write("scenes/First.scene.json", R"({"objects": [{"name": "L", "components": [{"type": "LoadsOnPause"}]},
        {"name": "P", "components": [{"type": "Woken"}]}]})");
    content.Write("scenes/Other.scene.json", R"({"objects": []})");
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Frames(1);
    Runtime::DeliverApplicationPause(true);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Other");
    EXPECT_TRUE(Runtime::FindObjectsOfType<Woken>().empty());
}
