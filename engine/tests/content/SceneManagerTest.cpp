#include "TestSupport.h"

#include <engine/content/Assets.h>
#include <engine/content/ComponentRegistry.h>
#include <engine/core/Log.h>
#include <engine/flow/MonoInstaller.h>
#include <engine/content/Prefab.h>
#include <engine/content/SceneManager.h>

#include <nlohmann/json.hpp>

using namespace Engine;

namespace {
struct Speed {
    float walk = 0.f;
    std::vector<std::string> names;
};
void from_json(const Json& j, Speed& s) {
    s.walk = j.at("walk").get<float>();
    s.names = j.at("names").get<std::vector<std::string>>();
}

struct Greeting {
    std::string text;
};

class Probe : public Component {
public:
    std::string label;
    int count = 0;
    glm::vec3 offset{0.f};
    Probe* other = nullptr;
    GameObject* door = nullptr;
    Transform* target = nullptr;
    const Speed* speed = nullptr;
    PrefabRef crate;
    PersistentCalls onPressed;
    int opened = 0;
    std::string greetingInAwake;
    std::vector<std::string>* journal = nullptr;

    void Open() { ++opened; }
    void Inject(DiContainer& c) override {
        if (auto* g = c.TryResolve<Greeting>()) greetingInAwake = "injected:" + g->text;
    }

    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }
    static void Reflect(TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label)
            .Field("count", &Probe::count)
            .Field("offset", &Probe::offset)
            .Field("other", &Probe::other)
            .Field("door", &Probe::door)
            .Field("target", &Probe::target)
            .Field("speed", &Probe::speed)
            .Field("crate", &Probe::crate)
            .Field("onPressed", &Probe::onPressed)
            .Method("Open", &Probe::Open);
    }

protected:
    void Awake() override { Journal().push_back(label + ":Awake:" + greetingInAwake); }
    void OnDisable() override { Journal().push_back(label + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ":OnDestroy"); }
};

class ProbeInstaller : public MonoInstaller {
public:
    std::string greeting;
    Greeting value;
    void InstallBindings(DiContainer& c) override {
        value.text = greeting;
        c.Bind<Greeting>().FromInstance(&value).AsSingle();
    }
    static void Reflect(TypeBuilder<ProbeInstaller>& t) { t.Field("greeting", &ProbeInstaller::greeting); }
};

class Scenes : public EngineTest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Assets::ContentRoot(CS_TEST_DATA_DIR);
        ComponentRegistry::Instance().Register<Probe>();
        ComponentRegistry::Instance().Register<ProbeInstaller>();
        Probe::Journal().clear();
    }
    static Probe* FindProbe(const std::string& label) {
        for (Probe* p : Runtime::FindObjectsOfType<Probe>())
            if (p->label == label) return p;
        return nullptr;
    }
};
} // namespace

TEST_F(Scenes, SceneFileWithReferencesAssetsTemplatesAndPersistentCalls) {
    ASSERT_TRUE(SceneManager::LoadScene("Alpha"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Alpha");
    Probe* door = FindProbe("door");
    Probe* sw = FindProbe("switch");
    ASSERT_TRUE(door && sw);
    EXPECT_EQ(door->count, 3);
    EXPECT_EQ(door->offset, glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(door->gameObject().transform().Position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(door->gameObject().transform().EulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(sw->gameObject().Layer(), 5);
    EXPECT_EQ(sw->other, door);
    EXPECT_EQ(sw->door, &door->gameObject());
    ASSERT_NE(sw->speed, nullptr);
    EXPECT_FLOAT_EQ(sw->speed->walk, 2.5f);
    EXPECT_EQ(&Assets::Settings<Speed>("settings/Speed.json"), sw->speed); // cached by path
    ASSERT_TRUE(sw->crate);

    sw->onPressed.Invoke();
    EXPECT_EQ(door->opened, 1);

    // The nested template keeps its own ids: its Probe points at its own lid.
    Probe* nested = FindProbe("crate");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->gameObject().Name(), "Nested crate");
    ASSERT_NE(nested->target, nullptr);
    EXPECT_EQ(nested->target->gameObject().Name(), "Lid");
    EXPECT_EQ(nested->target->Parent(), &nested->gameObject().transform());

    // The project context installed before the scene's objects woke.
    EXPECT_EQ(Probe::Journal().front(), "door:Awake:injected:from project");
}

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

TEST_F(Scenes, AsyncLoadCompletesInALaterFrameAndReplacesTheOldScene) {
    ASSERT_TRUE(SceneManager::LoadScene("Beta"));
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);
    Probe::Journal().clear();

    bool completed = false;
    AsyncOperation op = SceneManager::LoadSceneAsync("Alpha", [&] { completed = true; });
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Beta");
    Frames(1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Alpha");
    EXPECT_EQ(FindProbe("beta"), nullptr);
    EXPECT_TRUE(keeperRef);
    ASSERT_GE(Probe::Journal().size(), 2u);
    EXPECT_EQ(Probe::Journal()[0], "beta:OnDisable");
    EXPECT_EQ(Probe::Journal()[1], "beta:OnDestroy");
}

TEST_F(Scenes, BadSceneFilesAreReportedByNameAndNeverCrash) {
    struct Case {
        std::string scene;
        std::string expected;
    };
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
        ScopedLogCapture log;
        EXPECT_FALSE(SceneManager::LoadScene(c.scene)) << c.scene;
        // Nothing of a scene whose objects do not build is left behind.
        EXPECT_EQ(FindProbe("x"), nullptr) << c.scene;
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.expected)) << c.scene << " logged: "
                                                                << (log->Entries().empty() ? "" : log->Entries()[0].message);
    }
    // A failed asynchronous load reports failure at once and loads nothing.
    ScopedLogCapture log;
    AsyncOperation op = SceneManager::LoadSceneAsync("Missing");
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
}
