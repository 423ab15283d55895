/*
 * Builds objects and UI from prefabs through two factories and a spawner, then checks what each
 * new object was given and when. The fixture puts an int, a canvas transform and both factories
 * into one container, and the tests create objects through that container so that they can draw on
 * those bindings. Prefabs come from inline JSON or from the test data directory. Views subscribe
 * on a later Tick and bind when their view model is initialised, so the tests step the runtime by
 * hand between creating, initialising and destroying.
 */
#include "Bootstrappers/UISpawner.h"
#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/ComponentTypes.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Factories/UIFactory.h"
#include "Probes.h"

#include <engine/content/Assets.h>
#include <engine/flow/DiContainer.h>
#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/content/Prefab.h>
#include <engine/core/Runtime.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstdio>

using namespace CoreTests;
using CompositionRoot::Factories::ObjectsFactory;
using CompositionRoot::Factories::UIFactory;

namespace CoreTests {
// Records whether its service had arrived by the time Awake ran.
class ProbeInjected : public Engine::Component {
public:
    // Stays -1 both when Awake has not run and when it ran without the service, so 42 proves that
    // Inject came first.
    int answerAtAwake = -1;
    void Inject(Engine::DiContainer& container) override { _answer = container.TryResolve<int>("Answer"); }

protected:
    // The value is copied here because the injected pointer, read later, could not tell whether it
    // arrived before or after Awake.
    void Awake() override { answerAtAwake = _answer ? *_answer : -1; }

private:
    int* _answer = nullptr;
};
} // namespace CoreTests

namespace {

class Factories : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::Assets::ContentRoot(CS_TEST_DATA_DIR);
        // Types have to be registered before a prefab is instantiated, since the JSON names them
        // by string and an unknown name is an error.
        CompositionRoot::RegisterComponentTypes();
        RegisterProbes();
        Engine::ComponentRegistry::Instance().Register<ProbeInjected>();
        canvas = Engine::GameObject::Create("Canvas");
        container.Bind<int>().WithId("Answer").FromInstance(&answer);
        // The spawner tests find the views they made by counting the children of this transform.
        container.Bind<Engine::Transform>()
            .WithId(CompositionRoot::BindingIds::MainCanvas)
            .FromInstance(&canvas->transform());
        container.Bind<ObjectsFactory>().AsSingle();
        container.Bind<UIFactory>().AsSingle();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Assets::ContentRoot("content");
    }

    static Engine::PrefabRef Inline(const char* json) {
        return std::make_shared<Engine::Prefab>("inline", Engine::Json::parse(json));
    }

    // Declared ahead of the container, which is given its address, so that it is destroyed after
    // it.
    int answer = 42;
    Engine::DiContainer container;
    Engine::GameObject* canvas = nullptr;
};

} // namespace

// One prefab goes through both overloads: under a parent its own position acts as an offset, while
// an explicit position replaces it.
TEST_F(Factories, ObjectsFactoryHandsOutServicesBeforeAwakeAndPlacesTheCopy) {
    auto& factory = container.Resolve<ObjectsFactory>();
    auto prefab = Inline(R"({"name": "Dirt", "transform": {"position": [0, 1, 0]},
                             "components": [{"type": "ProbeInjected"}]})");
    auto* parent = Engine::GameObject::Create("Slot");
    // Off the origin, so that the offset shows: (10, 0, 0) plus the prefab's (0, 1, 0) gives (10,
    // 1, 0).
    parent->transform().Position({10.f, 0.f, 0.f});

    Engine::GameObject* child = factory.Create(prefab, &parent->transform());
    EXPECT_EQ(child->GetComponent<ProbeInjected>()->answerAtAwake, 42);
    EXPECT_EQ(child->transform().Parent(), &parent->transform());
    EXPECT_EQ(child->transform().Position(), glm::vec3(10.f, 1.f, 0.f));

    // The result has y = 0 and not the prefab's 1. glm::quat takes w first, so this is the
    // identity rotation.
    Engine::GameObject* placed = factory.Create(prefab, {5.f, 0.f, 5.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(placed->transform().Parent(), nullptr);
    EXPECT_EQ(placed->transform().Position(), glm::vec3(5.f, 0.f, 5.f));
}

// A null template is an argument error, while a template naming an unknown component type is a
// content error.
TEST_F(Factories, FactoriesRefuseMissingOrBrokenTemplates) {
    auto& factory = container.Resolve<ObjectsFactory>();
    EXPECT_THROW(factory.Create(nullptr), Engine::ArgumentException);
    Engine::ScopedLogCapture log;
    EXPECT_THROW(factory.Create(Inline(R"({"components": [{"type": "NoSuchType"}]})")),
                 Engine::ContentException);
    EXPECT_THROW(container.Resolve<UIFactory>().Create(nullptr, nullptr, nullptr), Engine::ArgumentException);
}

// The template carries two views on its root and one on the child "Inner". The nested one is left
// without a view model and reports that at its first frame.
TEST_F(Factories, UIFactoryGivesTheViewModelOnlyToTheRootsViews) {
    auto* vm = Engine::GameObject::Create("VM")->AddComponent<ProbeVM>();
    auto prefab = Engine::Assets::LoadPrefab("prefabs/ProbeUI.json");

    Engine::GameObject* ui = container.Resolve<UIFactory>().Create(prefab, &canvas->transform(), vm);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->transform().Parent(), &canvas->transform());
    auto rootViews = ui->GetComponents<ProbeView>();
    ASSERT_EQ(rootViews.size(), 2u);
    for (ProbeView* v : rootViews)
        EXPECT_EQ(v->BaseViewModel(), vm);
    ProbeView* inner = ui->transform().Find("Inner")->gameObject().GetComponent<ProbeView>();
    EXPECT_EQ(inner->BaseViewModel(), nullptr);

    // Capturing has to begin before the Tick, because the inner view logs its error during it.
    Engine::ScopedLogCapture log;
    Engine::Runtime::Tick(0.f);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "[ViewBase] ViewModel not specified: ProbeView"));
    EXPECT_EQ(rootViews[0]->SubscriptionsCounter(), 1);
}

namespace {
// A customer-like template: a view model and a spawner of its timer UI.
const char* kSpawnerTemplate = R"({
  "name": "Customer",
  "id": "root",
  "components": [
    {"type": "ProbeVM"},
    {"type": "UISpawner", "_viewModel": {"ref": "root", "component": "ProbeVM"}, "_uiTemplates": %s}
  ]
})";

// The filled text must fit in 1023 characters plus the terminator; snprintf cuts off the rest,
// which would leave the JSON unclosed.
std::string WithTemplates(const char* list) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, kSpawnerTemplate, list);
    return buf;
}
} // namespace

TEST_F(Factories, SpawnerWithAnEmptyListCreatesNothing) {
    auto prefab = std::make_shared<Engine::Prefab>("inline", Engine::Json::parse(WithTemplates("[]")));
    Engine::GameObject* customer = prefab->Instantiate(&container, nullptr);
    ASSERT_NE(customer, nullptr);
    // Counted once the customer exists, so that only Spawn can change the number.
    const size_t before = Engine::Runtime::Objects().size();
    customer->GetComponent<Bootstrappers::UISpawner>()->Spawn();
    EXPECT_EQ(Engine::Runtime::Objects().size(), before);
    EXPECT_EQ(canvas->transform().ChildCount(), 0);
}

TEST_F(Factories, SpawnedViewsFollowTheirViewModel) {
    auto prefab = std::make_shared<Engine::Prefab>(
        "inline", Engine::Json::parse(WithTemplates(R"([{"prefab": "prefabs/ProbeUI.json"}])")));
    Engine::GameObject* customer = prefab->Instantiate(&container, nullptr);
    ASSERT_NE(customer, nullptr);
    auto* vm = customer->GetComponent<ProbeVM>();
    // The test keeps its own hold on this property, so its handler count can still be read after
    // the customer and the views are gone.
    auto flag = MakeObservable<bool>(true);
    vm->publish = [&](ProbeVM& self) {
        self.PublishObservable("Flag", flag);
        self.PublishObservable("Other", MakeObservable<bool>());
    };
    auto* spawner = customer->GetComponent<Bootstrappers::UISpawner>();
    spawner->Spawn();
    // A second call adds a second view instead of reusing the first, and both share one view
    // model.
    spawner->Spawn();
    ASSERT_EQ(canvas->transform().ChildCount(), 2);

    // The views subscribe in this first frame; Initialize then reaches them through that
    // subscription.
    Engine::Runtime::Tick(0.f);
    vm->Initialize();
    for (Engine::Transform* ui : canvas->transform().Children())
        EXPECT_TRUE(ui->gameObject().GetComponent<ProbeView>()->Initialized());

    Engine::Destroy(customer);
    // Within this one Tick the customer goes, both views follow, and their handlers come off the
    // flag.
    Engine::Runtime::Tick(0.f);
    EXPECT_EQ(canvas->transform().ChildCount(), 0) << "the views destroy themselves with their view model";
    EXPECT_EQ(flag->OnValueChanged().Count(), 0u);
}
