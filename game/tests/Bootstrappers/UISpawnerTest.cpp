/*
 * Tests the UI spawner on a small template that holds a view model and a spawner. The template
 * list is written into the JSON, the fixture's container instantiates it, and the children of the
 * canvas show what was spawned. The tests cover an empty list, views that live and die with their
 * view model, and a container without a canvas.
 */
#include "Fixtures/FactoriesFixture.h"

#include "Bootstrappers/UISpawner.h"

#include <engine/content/Prefab.h>
#include <engine/core/Runtime.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace CoreTests;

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

// The list is JSON array text put in place of %s. The whole must fit in 1023 characters, because
// snprintf cuts off anything longer.
std::string WithTemplates(const char* list) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, kSpawnerTemplate, list);
    return buf;
}
} // namespace

TEST_F(Factories, SpawnerWithAnEmptyListCreatesNothing) {
    auto prefab = Inline(WithTemplates("[]").c_str());
    Engine::GameObject* customer = prefab->Instantiate(&container, nullptr);
    ASSERT_NE(customer, nullptr);
    // Counted after the customer is made, so that only Spawn could change the number.
    const size_t before = Engine::Runtime::Objects().size();
    customer->GetComponent<Bootstrappers::UISpawner>()->Spawn();
    EXPECT_EQ(Engine::Runtime::Objects().size(), before);
    EXPECT_EQ(canvas->transform().ChildCount(), 0);
}

TEST_F(Factories, SpawnedViewsFollowTheirViewModel) {
    auto prefab = Inline(WithTemplates(R"([{"prefab": "prefabs/ProbeUI.json"}])").c_str());
    Engine::GameObject* customer = prefab->Instantiate(&container, nullptr);
    ASSERT_NE(customer, nullptr);
    auto* vm = customer->GetComponent<ProbeVM>();
    auto flag = MakeObservable<bool>(true);
    vm->publish = [&](ProbeVM& self) {
        self.PublishObservable("Flag", flag);
        self.PublishObservable("Other", MakeObservable<bool>());
    };
    auto* spawner = customer->GetComponent<Bootstrappers::UISpawner>();
    spawner->Spawn();
    // Each call makes its own view from the single list entry, hence two children.
    spawner->Spawn();
    ASSERT_EQ(canvas->transform().ChildCount(), 2);

    Engine::Runtime::Tick(0.f);
    // The views were spawned, and a frame has passed, before the view model initialises; they must
    // then be initialised without a further tick.
    vm->Initialize();
    for (Engine::Transform* ui : canvas->transform().Children())
        EXPECT_TRUE(ui->gameObject().GetComponent<ProbeView>()->Initialized());

    Engine::Destroy(customer);
    Engine::Runtime::Tick(0.f);
    EXPECT_EQ(canvas->transform().ChildCount(), 0) << "the views destroy themselves with their view model";
    // The test still holds the flag, so it can check that the destroyed views left no handler on
    // it.
    EXPECT_EQ(flag->OnValueChanged().Count(), 0u);
}

TEST_F(Factories, ASpawnerNeedsTheLevelsMainCanvasAndSaysSoWhereThereIsNone) {
    Engine::DiContainer noCanvas;
    // The UI factory is bound and the canvas is not, so the canvas is what fails to resolve, even
    // with an empty template list.
    noCanvas.Bind<CompositionRoot::Factories::UIFactory>().AsSingle();
    auto prefab = Inline(WithTemplates("[]").c_str());
    try {
        prefab->InstantiateOrThrow(&noCanvas, nullptr);
        ADD_FAILURE() << "a spawner was made without a canvas";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Unable to resolve type 'Engine.Canvas'"), std::string::npos)
            << e.what();
    }
}
