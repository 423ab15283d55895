/*
 * Creates a UI prefab under the fixture's canvas and follows the view model into it: the views on
 * the root object receive it, the one on a nested child does not. A runtime tick then shows the
 * effect of both outcomes.
 */
#include "Fixtures/FactoriesFixture.h"

#include "CompositionRoot/Factories/UIFactory.h"

#include <engine/content/Assets.h>
#include <engine/core/Exceptions.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

using namespace CoreTests;
using CompositionRoot::Factories::UIFactory;

TEST_F(Factories, UIFactoryGivesTheViewModelOnlyToTheRootsViews) {
    auto* vm = Engine::GameObject::Create("VM")->AddComponent<ProbeVM>();
    auto prefab = Engine::Assets::LoadPrefab("prefabs/ProbeUI.json");

    Engine::GameObject* ui = container.Resolve<UIFactory>().Create(prefab, &canvas->transform(), vm);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->transform().Parent(), &canvas->transform());
    auto rootViews = ui->GetComponents<ProbeView>();
    ASSERT_EQ(rootViews.size(), 2u);
    // Both views sit on the same object, so handing the view model to just the first one found
    // would fail here.
    for (ProbeView* v : rootViews)
        EXPECT_EQ(v->BaseViewModel(), vm);
    ProbeView* inner = ui->transform().Find("Inner")->gameObject().GetComponent<ProbeView>();
    EXPECT_EQ(inner->BaseViewModel(), nullptr);

    // The capture opens after Create and before the tick, so the error it holds was raised by the
    // tick.
    Engine::ScopedLogCapture log;
    Engine::Runtime::Tick(0.f);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "[ViewBase] ViewModel not specified: ProbeView"));
    EXPECT_EQ(rootViews[0]->SubscriptionsCounter(), 1);
}

TEST_F(Factories, UIFactoryRefusesAMissingTemplate) {
    EXPECT_THROW(container.Resolve<UIFactory>().Create(nullptr, nullptr, nullptr), Engine::ArgumentException);
}
