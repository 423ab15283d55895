/*
 * Pins down when a view binds to its view model's properties and when it lets go. A view
 * subscribes at its first frame, which the tests trigger with Tick; it binds right then if the
 * view model is already initialised, and otherwise inside Initialize. Cleanup unbinds but keeps
 * the subscription, while TearDown drops that too and queues the view's object for destruction.
 * Handler counts on the shared flag show whether anything was left behind.
 */
#include "Fixtures/Probes.h"
#include "support/RuntimeFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

using namespace CoreTests;

namespace {

class ViewBase : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The journal is reached through a free function and not owned by the fixture, so it is
        // emptied for each test.
        Journal().clear();
        vm = Engine::GameObject::Create("VM")->AddComponent<ProbeVM>();
        vm->publish = [this](ProbeVM& self) { self.PublishObservable("Flag", flag); };
    }

    // The view model is set before the first Tick, when the view needs it. Null is accepted here
    // and reported only in that frame.
    ProbeView* NewView(AViewModelBase* viewModel) {
        auto* view = Engine::GameObject::Create("View")->AddComponent<ProbeView>();
        view->SetBaseVM(viewModel);
        return view;
    }

    std::shared_ptr<IObservableProperty<bool>> flag = MakeObservable<bool>(false);
    ProbeVM* vm = nullptr;
};

} // namespace

TEST_F(ViewBase, AViewWhoseViewModelIsInitialisedLaterBindsOnceInsideInitialize) {
    ProbeView* view = NewView(vm);
    Engine::Runtime::Tick(0.f);
    EXPECT_EQ(view->binds, 0);
    EXPECT_EQ(view->SubscriptionsCounter(), 1);

    vm->Initialize();
    EXPECT_EQ(view->binds, 1);
    EXPECT_TRUE(view->Initialized());
    flag->Value(true);
    // Binding delivers the current value at once, hence the false ahead of the true.
    EXPECT_EQ(view->seen, (std::vector<bool>{false, true}));
    Engine::Runtime::Tick(0.f);
    EXPECT_EQ(view->binds, 1);
}

TEST_F(ViewBase, AViewWhoseViewModelIsAlreadyInitialisedBindsAtItsFirstFrame) {
    vm->Initialize();
    ProbeView* view = NewView(vm);
    EXPECT_EQ(view->binds, 0);
    Engine::Runtime::Tick(0.f);
    EXPECT_EQ(view->binds, 1);
}

TEST_F(ViewBase, CleanupUnbindsAndANewInitializeBindsAgain) {
    ProbeView* view = NewView(vm);
    Engine::Runtime::Tick(0.f);
    vm->Initialize();
    vm->Cleanup();
    EXPECT_FALSE(view->Initialized());
    EXPECT_EQ(flag->OnValueChanged().Count(), 0u);
    vm->publish = [this](ProbeVM& self) { self.PublishObservable("Flag", flag); };
    vm->Initialize();
    // Both numbers are totals over the view's life. The second bind came through the subscription
    // made at the first frame, which is why the counter is still 1.
    EXPECT_EQ(view->binds, 2);
    EXPECT_EQ(view->unbinds, 1);
    EXPECT_EQ(view->SubscriptionsCounter(), 1);
}

TEST_F(ViewBase, TeardownUnbindsThenDestroysTheViewsObject) {
    ProbeView* view = NewView(vm);
    Engine::Ref<Engine::GameObject> viewObject(&view->gameObject());
    Engine::Runtime::Tick(0.f);
    vm->Initialize();
    // Drops the earlier entries, so that only the teardown order is compared below.
    Journal().clear();

    vm->TearDown();
    EXPECT_EQ(view->SubscriptionsCounter(), 0);
    // Only queued so far: the view stays alive until the next Tick, so a callback can still be set
    // on it.
    EXPECT_TRUE(view->gameObject().IsDestroyQueued());
    EXPECT_TRUE(vm->OnInitialized().Empty());
    // Starts away from the expected -1, so a callback that never ran fails the check.
    int counterAfterDestruction = 99;
    view->OnTornDownProbe = [&](int counter) { counterAfterDestruction = counter; };
    Engine::Runtime::Tick(0.f);
    EXPECT_FALSE(viewObject);
    EXPECT_EQ(counterAfterDestruction, -1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"vm cleanup", "view unbind", "view destroyed"}));
}

TEST_F(ViewBase, AViewDestroyedOnItsOwnLeavesNoHandlerOnItsProperties) {
    ProbeView* view = NewView(vm);
    Engine::Runtime::Tick(0.f);
    vm->Initialize();
    ASSERT_EQ(flag->OnValueChanged().Count(), 1u);

    Engine::Destroy(&view->gameObject());
    Engine::Runtime::Tick(0.f);
    EXPECT_EQ(flag->OnValueChanged().Count(), 0u);
    EXPECT_TRUE(vm->OnInitialized().Empty());
    flag->Value(true); // would reach a freed view if the handler were left behind
    vm->Cleanup();
}

TEST_F(ViewBase, AViewWithoutAViewModelFailsAtItsFirstFrame) {
    ProbeView* view = NewView(nullptr);
    Engine::ScopedLogCapture log;
    Engine::Runtime::Tick(0.f);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "[ViewBase] ViewModel not specified: ProbeView"));
    EXPECT_EQ(view->SubscriptionsCounter(), 0);
}

TEST_F(ViewBase, TyingTwiceLogsTheLeakAndAfterAnUntieTyingIsClean) {
    ProbeView* view = NewView(vm);
    Engine::Runtime::Tick(0.f);
    // Capturing starts after the regular first tie, so the one message belongs to Resync.
    Engine::ScopedLogCapture log;
    view->Resync();
    EXPECT_EQ(log->Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[ViewBase] Subscription counter is more than 1, possible delegate leak: ProbeView"}));
    vm->Initialize();
    EXPECT_EQ(view->binds, 2) << "tied twice, so bound twice";
}

TEST_F(ViewBase, AMissingPropertyLogsBothLookUpErrorsNamingTheView) {
    ProbeView* view = NewView(vm);
    view->propertyId = "Missing";
    Engine::Runtime::Tick(0.f);
    Engine::ScopedLogCapture log;
    vm->Initialize();
    EXPECT_EQ(
        log->Messages(Engine::LogLevel::Error),
        (std::vector<std::string>{
            "[ViewModelBase] Exposed observables list does not have a key \"Missing\": ProbeVM",
            "[CoreTests.ProbeView] Could not obtain property Missing from viewmodel CoreTests.ProbeVM"}));
    // A failed look-up does not stop initialisation, so Initialized() being true does not mean
    // that the property was found.
    EXPECT_TRUE(view->Initialized());
    EXPECT_EQ(view->bound, nullptr);
}
