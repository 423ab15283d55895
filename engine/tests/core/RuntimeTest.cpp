// The frame loop and the lifecycle hooks it calls: order, deferred destruction, activation,
// pause and failing hooks.
#include "support/RuntimeFixture.h"

#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/Runtime.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Appends "<tag>:<Hook>" to a shared journal for every hook it receives.
class Recorder : public Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string tag = "r";

protected:
    void Awake() override { Journal().push_back(tag + ":Awake"); }
    void OnEnable() override { Journal().push_back(tag + ":OnEnable"); }
    void Start() override { Journal().push_back(tag + ":Start"); }
    void Update() override { Journal().push_back(tag + ":Update"); }
    void LateUpdate() override { Journal().push_back(tag + ":LateUpdate"); }
    void OnDisable() override { Journal().push_back(tag + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(tag + ":OnDestroy"); }
    void OnApplicationPause(bool p) override { Journal().push_back(tag + (p ? ":Pause" : ":Resume")); }
};

class Hooks : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Recorder::Journal().clear();
    }
    std::vector<std::string>& J() { return Recorder::Journal(); }
};

// Runs a callback in its Update once.
class OnUpdate : public Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (auto a = std::exchange(action, nullptr)) a();
    }
};

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

Recorder* AddRecorder(GameObject* go, const std::string& tag) {
    auto* r = go->AddComponent<Recorder>();
    r->tag = tag;
    return r;
}
} // namespace

TEST_F(Hooks, ObjectCreatedDuringAFrameStartsInTheNextFrame) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<OnUpdate>();
    Tick(1);
    spawner->action = [] {
        GameObject* go = GameObject::Create("new");
        // Awake and OnEnable run inside AddComponent; the tag is set after, so the default shows.
        AddRecorder(go, "n");
    };
    Tick(1);
    EXPECT_EQ(J(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    J().clear();
    Tick(1);
    EXPECT_EQ(J(), (std::vector<std::string>{"n:Start", "n:Update", "n:LateUpdate"}));
}

TEST_F(Hooks, StartRunsInCreationOrderThenComponentOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    AddRecorder(b, "b1");
    AddRecorder(a, "a1");
    AddRecorder(a, "a2");
    J().clear();
    Tick(1);
    std::vector<std::string> starts;
    for (auto& e : J())
        if (e.ends_with(":Start")) starts.push_back(e);
    EXPECT_EQ(starts, (std::vector<std::string>{"a1:Start", "a2:Start", "b1:Start"}));
}

TEST_F(Hooks, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    Recorder* r = child->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> parentRef(parent);
    Tick(1);
    J().clear();

    auto* killer = GameObject::Create("killer")->AddComponent<OnUpdate>();
    killer->action = [&] {
        Destroy(parent);
        // Still there for the rest of the frame.
        EXPECT_TRUE(ref);
        EXPECT_TRUE(parent->IsDestroyQueued());
        // The child goes with it, so look-ups leave it out as well.
        EXPECT_TRUE(child->IsDestroyQueued());
        EXPECT_TRUE(Runtime::FindObjectsOfType<Recorder>().empty());
    };
    Tick(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(J(), (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(Runtime::Objects().size(), 1u);
}

namespace {
// Reads a service another object owns from its OnDestroy, as scene objects do with what they
// were handed; makes a new object there too.
class Owner : public Component {
public:
    std::unique_ptr<int> owned = std::make_unique<int>(7);
};
class Reader : public Component {
public:
    Owner* owner = nullptr;
    bool spawn = false;
    static std::vector<int>& Seen() {
        static std::vector<int> seen;
        return seen;
    }

protected:
    void OnDestroy() override {
        Seen().push_back(*owner->owned);
        if (spawn) GameObject::Create("made while going");
    }
};
} // namespace

TEST_F(Hooks, EveryDoomedObjectRunsItsHooksBeforeAnyIsFreed) {
    // Readers both before and after their owner, so that either order of freeing would show.
    auto build = [] {
        auto* early = GameObject::Create("early reader")->AddComponent<Reader>();
        auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
        auto* late = GameObject::Create("late reader")->AddComponent<Reader>();
        early->owner = late->owner = owner;
        return std::pair{early, late};
    };
    Reader::Seen().clear();
    auto [early, late] = build();
    Tick(1);
    Destroy(&early->gameObject());
    Destroy(&late->gameObject());
    Destroy(&early->owner->gameObject());
    Tick(1);
    EXPECT_EQ(Reader::Seen(), (std::vector<int>{7, 7}));
    EXPECT_TRUE(Runtime::Objects().empty());

    // Reset too, and what a hook makes meanwhile goes with the rest.
    Reader::Seen().clear();
    auto [early2, late2] = build();
    late2->spawn = true;
    Tick(1);
    Runtime::Reset();
    EXPECT_EQ(Reader::Seen(), (std::vector<int>{7, 7}));
    EXPECT_TRUE(Runtime::Objects().empty());
}

namespace {
// Tears another object down at once from its own OnDestroy, in the middle of a teardown.
class Undertaker : public Component {
public:
    GameObject* other = nullptr;

protected:
    void OnDestroy() override {
        Recorder::Journal().push_back("undertaker:OnDestroy");
        if (other) Runtime::DestroyImmediate(std::exchange(other, nullptr));
    }
};
} // namespace

// The inner teardown has lists of its own: the outer one still reaches every object after it.
TEST_F(Hooks, ATeardownStartedFromAHookOfAnotherFinishesBothWhole) {
    auto recorded = [](const char* name, const char* tag, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<Recorder>()->tag = tag;
        return go;
    };
    GameObject* first = recorded("first", "a");
    recorded("first child", "a1", &first->transform());
    GameObject* victim = recorded("victim", "v");
    recorded("victim child", "v1", &victim->transform());
    GameObject::Create("undertaker")->AddComponent<Undertaker>()->other = victim;
    GameObject* last = recorded("last", "z");
    recorded("last child", "z1", &last->transform());
    Tick(1);
    J().clear();
    Runtime::Reset();
    EXPECT_TRUE(Runtime::Objects().empty());
    for (const char* tag : {"a", "a1", "v", "v1", "z", "z1"}) {
        const std::string destroyed = std::string(tag) + ":OnDestroy";
        EXPECT_EQ(std::count(J().begin(), J().end(), destroyed), 1) << tag;
    }
    // Newest first: the last root went before the undertaker, which took the victim with it.
    auto at = [&](const char* entry) { return std::find(J().begin(), J().end(), entry) - J().begin(); };
    EXPECT_LT(at("z:OnDestroy"), at("undertaker:OnDestroy"));
    EXPECT_LT(at("undertaker:OnDestroy"), at("v:OnDestroy"));
}

namespace {
// Takes its first reference to itself only as it goes.
class LateWatcher : public Component {
public:
    static Ref<Component>& Watch() {
        static Ref<Component> watch;
        return watch;
    }

protected:
    void OnDestroy() override { Watch() = this; }
};
} // namespace

// The token a reference watches is made when the first reference is taken: one taken that late
// still empties when the object is freed.
TEST_F(Hooks, ARefFirstTakenWhileItsObjectGoesEmptiesWhenItIsFreed) {
    GameObject::Create("watched")->AddComponent<LateWatcher>();
    Tick(1);
    Runtime::Reset();
    EXPECT_FALSE(LateWatcher::Watch());
    EXPECT_EQ(LateWatcher::Watch().Get(), nullptr);
}

TEST_F(Hooks, AComponentIsCalledAsItsObjectIsUnlessNamedOnItsOwn) {
    GameObject* go = GameObject::Create("Female Common Customer");
    Recorder* plain = go->AddComponent<Recorder>();
    Recorder* named = go->AddComponent<Recorder>();
    named->Name("the recorder");
    EXPECT_EQ(plain->Name(), "Female Common Customer");
    go->Name("Female Common Customer 7");
    EXPECT_EQ(plain->Name(), "Female Common Customer 7");
    EXPECT_EQ(named->Name(), "the recorder");
}

TEST_F(Hooks, RefToAnInterfaceEmptiesToo) {
    struct IThing {
        virtual ~IThing() = default;
    };
    struct Thing : Component, IThing {};
    auto* t = GameObject::Create("t")->AddComponent<Thing>();
    Ref<IThing> ref(static_cast<IThing*>(t));
    EXPECT_EQ(ref.Get(), static_cast<IThing*>(t));
    Destroy(&t->gameObject());
    Tick(1);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(Hooks, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    GameObject* off = GameObject::Create("off", &root->transform());
    off->SetActive(false);
    AddRecorder(child, "c");
    AddRecorder(off, "o");
    J().clear();
    root->SetActive(false);
    EXPECT_EQ(J(), std::vector<std::string>{"c:OnDisable"});
    EXPECT_FALSE(child->ActiveInHierarchy());
    J().clear();
    root->SetActive(true);
    EXPECT_EQ(J(), std::vector<std::string>{"c:OnEnable"});
    J().clear();
    // A component on an inactive object wakes when the object first becomes active.
    off->SetActive(true);
    EXPECT_EQ(J(), (std::vector<std::string>{"o:Awake", "o:OnEnable"}));
}

TEST_F(Hooks, ActiveStateReachesParentsBeforeChildrenAndFollowsAReparent) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    AddRecorder(leaf, "c");
    AddRecorder(mid, "b");
    AddRecorder(root, "a1");
    AddRecorder(root, "a2");
    J().clear();
    root->SetActive(false);
    EXPECT_EQ(J(), (std::vector<std::string>{"a1:OnDisable", "a2:OnDisable", "b:OnDisable", "c:OnDisable"}));
    J().clear();
    root->SetActive(true);
    EXPECT_EQ(J(), (std::vector<std::string>{"a1:OnEnable", "a2:OnEnable", "b:OnEnable", "c:OnEnable"}));
    J().clear();
    mid->transform().SetParent(&off->transform());
    EXPECT_EQ(J(), (std::vector<std::string>{"b:OnDisable", "c:OnDisable"}));
    J().clear();
    mid->transform().SetParent(&root->transform());
    EXPECT_EQ(J(), (std::vector<std::string>{"b:OnEnable", "c:OnEnable"}));
}

TEST_F(Hooks, DisabledComponentGetsNoUpdates) {
    auto* r = AddRecorder(GameObject::Create("x"), "x");
    Tick(1);
    r->Enabled(false);
    J().clear();
    Tick(2);
    EXPECT_TRUE(J().empty());
    r->Enabled(true);
    Tick(1);
    EXPECT_EQ(J(), (std::vector<std::string>{"x:OnEnable", "x:Update", "x:LateUpdate"}));
}

TEST_F(Hooks, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* r = AddRecorder(GameObject::Create("good"), "g");
    (void)r;
    J().clear();
    Tick(1);
    EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(J().begin(), J().end(), "g:LateUpdate"), J().end());
}

TEST_F(Hooks, PauseReachesEnabledComponentsOnly) {
    auto* a = AddRecorder(GameObject::Create("a"), "a");
    auto* b = AddRecorder(GameObject::Create("b"), "b");
    (void)a;
    b->Enabled(false);
    J().clear();
    Application::SetPaused(true);
    EXPECT_EQ(J(), std::vector<std::string>{"a:Pause"});
    Application::SetPaused(false);
}

namespace {
// Frees another object at once when the game pauses, as a pause that loads a scene does.
class PauseUndertaker : public Component {
public:
    GameObject* other = nullptr;

protected:
    void OnApplicationPause(bool paused) override {
        if (paused && other) Runtime::DestroyImmediate(std::exchange(other, nullptr));
    }
};
} // namespace

// An object freed by an earlier pause hook hears nothing; the objects after it still do.
TEST_F(Hooks, APauseSkipsObjectsAnEarlierPauseHookFreed) {
    auto* undertaker = GameObject::Create("undertaker")->AddComponent<PauseUndertaker>();
    GameObject* victim = GameObject::Create("victim");
    AddRecorder(victim, "v");
    AddRecorder(GameObject::Create("neighbour"), "n");
    undertaker->other = victim;
    J().clear();
    Application::SetPaused(true);
    EXPECT_EQ(J(), (std::vector<std::string>{"v:OnDisable", "v:OnDestroy", "n:Pause"}));
    EXPECT_EQ(Runtime::Objects().size(), 2u);
    Application::SetPaused(false);
}

TEST_F(Hooks, FindObjectsOfTypeSkipsInactiveObjects) {
    struct Marker : Component {};
    auto* a = GameObject::Create("a")->AddComponent<Marker>();
    GameObject* hidden = GameObject::Create("b");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    auto* c = GameObject::Create("c")->AddComponent<Marker>();
    EXPECT_EQ(Runtime::FindObjectsOfType<Marker>(), (std::vector<Marker*>{a, c}));
    EXPECT_EQ(Runtime::FindObjectsOfType<Marker>(true).size(), 3u);
}

namespace {
struct Shape {
    virtual ~Shape() = default;
};
struct PlainPart : Component {};
struct RoundPart : Component, Shape {};
struct Leaf;
// Asks whether it is a Leaf as it is destroyed, when its type is already its own, not the leaf's.
struct Trunk : Component {
    ~Trunk() override;
    bool* askedAsLeaf = nullptr;
};
struct Leaf : Trunk {};
Trunk::~Trunk() {
    if (askedAsLeaf) *askedAsLeaf = detail::As<Leaf>(this) != nullptr;
}
} // namespace

// Scans remember the types that are not what they look for; that must not hide a type that is,
// an interface included, nor learn a wrong answer from a component half destroyed.
TEST_F(Hooks, ComponentsAreFoundByTypeAndInterfaceWhateverWasAskedBefore) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<PlainPart>();
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
    auto* round = go->AddComponent<RoundPart>();
    EXPECT_EQ(go->GetComponent<Shape>(), static_cast<Shape*>(round));
    EXPECT_EQ(go->GetComponent<RoundPart>(), round);
    EXPECT_EQ(Runtime::FindObjectsOfType<Shape>(), (std::vector<Shape*>{round}));

    bool askedAsLeaf = true;
    auto* dying = GameObject::Create("b")->AddComponent<Leaf>();
    dying->askedAsLeaf = &askedAsLeaf;
    Runtime::DestroyImmediate(&dying->gameObject());
    EXPECT_FALSE(askedAsLeaf); // a Trunk by then
    auto* leaf = GameObject::Create("c")->AddComponent<Leaf>();
    EXPECT_EQ(leaf->gameObject().GetComponent<Leaf>(), leaf);
    EXPECT_EQ(Runtime::FindObjectsOfType<Leaf>(), (std::vector<Leaf*>{leaf}));
}

namespace {
struct NoHooks : Component {};
struct OwnUpdateProtected : Component {
protected:
    void Update() override {}
};
struct OwnLateUpdatePrivate final : Component {
private:
    void LateUpdate() override {}
};
struct OwnUpdatePublic : Component {
    void Update() override {}
};
struct InheritsUpdate : OwnUpdatePublic {};
struct InheritsProtectedUpdate : OwnUpdateProtected {};
struct ReExportsTheEmptyOne : Component {
    using Component::Update;
};
} // namespace

TEST(ComponentHooks, AnOverrideIsSeenWhateverItsAccess) {
    EXPECT_FALSE(Component::OverridesUpdate<NoHooks>());
    EXPECT_FALSE(Component::OverridesLateUpdate<NoHooks>());
    EXPECT_TRUE(Component::OverridesUpdate<OwnUpdateProtected>());
    EXPECT_FALSE(Component::OverridesUpdate<OwnLateUpdatePrivate>());
    EXPECT_TRUE(Component::OverridesLateUpdate<OwnLateUpdatePrivate>());
    EXPECT_TRUE(Component::OverridesUpdate<OwnUpdatePublic>());
    EXPECT_TRUE(Component::OverridesUpdate<InheritsUpdate>());
    EXPECT_TRUE(Component::OverridesUpdate<InheritsProtectedUpdate>());
    EXPECT_FALSE(Component::OverridesUpdate<ReExportsTheEmptyOne>());
}

// Frames walk only the components that update, yet in the order of a walk over every object:
// a component added late to an old object updates before those of newer objects.
TEST_F(Hooks, UpdatesFollowObjectOrderThenComponentOrderWhateverTheStartOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<NoHooks>();
    AddRecorder(b, "b1");
    Tick(1);
    AddRecorder(a, "a1");
    b->AddComponent<NoHooks>();
    AddRecorder(b, "b2");
    Tick(1);
    J().clear();
    Tick(1);
    EXPECT_EQ(J(), (std::vector<std::string>{"a1:Update", "b1:Update", "b2:Update", "a1:LateUpdate", "b1:LateUpdate",
                                             "b2:LateUpdate"}));
}

// A hook may deactivate a later object or destroy one: the pass skips what went inactive and
// the freed component leaves the lists.
TEST_F(Hooks, APassSkipsWhatAnEarlierHookDeactivatedAndForgetsWhatWasFreed) {
    auto* first = GameObject::Create("first")->AddComponent<OnUpdate>();
    GameObject* second = GameObject::Create("second");
    AddRecorder(second, "s");
    GameObject* third = GameObject::Create("third");
    auto* doomed = AddRecorder(third, "t");
    Tick(1);
    first->action = [&] { second->SetActive(false); };
    J().clear();
    Tick(1);
    EXPECT_EQ(J(), (std::vector<std::string>{"s:OnDisable", "t:Update", "t:LateUpdate"}));
    Destroy(doomed);
    Tick(1);
    J().clear();
    second->SetActive(true);
    Tick(1);
    EXPECT_EQ(J(), (std::vector<std::string>{"s:OnEnable", "s:Update", "s:LateUpdate"}));
}

// ActiveInHierarchy is kept rather than worked out on each call: it follows every change of a
// flag above the object and every move to another parent.
TEST_F(Hooks, ActiveInHierarchyFollowsFlagsAndMoves) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    GameObject* other = GameObject::Create("other");
    other->SetActive(false);
    auto states = [&] {
        return std::vector<bool>{root->ActiveInHierarchy(), mid->ActiveInHierarchy(), leaf->ActiveInHierarchy()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true}));
    root->SetActive(false);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    mid->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    leaf->transform().SetParent(&root->transform());
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    leaf->transform().SetParent(&other->transform());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    GameObject* late = GameObject::Create("late", &leaf->transform());
    EXPECT_FALSE(late->ActiveInHierarchy());
    other->SetActive(true);
    EXPECT_TRUE(late->ActiveInHierarchy());
    EXPECT_FALSE(mid->ActiveInHierarchy());
}
