// The animator views bound to a probe view model: which trigger each state or flag fires, when
// the current value is applied, and the animator's state graph following them.
#include "Fixtures/Probes.h"
#include "Fixtures/ViewScene.h"

#include "Model/Actors/Cleaner.h"
#include "Model/Actors/Customer.h"

#include <engine/core/Log.h>
#include <engine/render/Animator.h>

#include <string>
#include <vector>

using namespace ViewTests;
using CoreTests::ProbeVM;
using Model::Actors::Customer;
using Need = Customer::ENeedType;
using CustomerState = Customer::State;
using CleanerState = Model::Actors::Cleaner::State;

namespace {

// A bare list of JSON fields without braces, ready to be spliced into a component by Make. Each
// field gets a trigger name of its own, so the name in the fired list tells which field the view
// picked.
const char* kCustomerTriggers = R"("_movePooTrigger": "MovePoo", "_movePeeTrigger": "MovePee",
  "_moveVomitTrigger": "MoveVomit", "_waitPooTrigger": "WaitPoo", "_waitPeeTrigger": "WaitPee",
  "_waitVomitTrigger": "WaitVomit", "_failPooTrigger": "FailPoo", "_failPeeTrigger": "FailPee",
  "_failVomitTrigger": "FailVomit", "_pooTrigger": "Poo", "_peeTrigger": "Pee", "_vomitTrigger": "Vomit",
  "_moveTrigger": "Move", "_failWalkTrigger": "FailWalk")";

// The observables belong to the fixture and not to the view model, so a test can write them before
// Make, between Make and Initialize, or after binding. When a value is written decides what is
// tested: before Initialize it shows what binding does with the current value, afterwards how the
// view reacts to a write.
class AnimatorViews : public ViewScene {
protected:
    void SetUp() override {
        ViewScene::SetUp();
        // Registered before a scene is built, because the JSON names the component by the string
        // "ProbeVM".
        CoreTests::RegisterProbes();
    }
    // A probe view model and an animator on one object, with one view of `view` fields.
    void Make(const std::string& view) {
        // `view` opens the third component's object, and the shared fields follow it after a
        // comma. It must therefore be a list of fields with no comma at either end.
        root =
            Build(R"({"name": "Actor", "id": "a", "components": [{"type": "ProbeVM"},
          {"type": "Animator", "_controller": "animators/Triggers.json"},
          {)" + view +
                  R"(, "baseViewModel": {"ref": "a", "component": "ProbeVM"}, "_animator": {"ref": "a"}}]})");
        vm = root->GetComponent<ProbeVM>();
        animator = root->GetComponent<Engine::Animator>();
        // The names published here have to match the property ids in the view's JSON. The lambda
        // reads `publishNeed` when it runs, so a test must clear that flag before Initialize.
        vm->publish = [this](ProbeVM& self) {
            self.PublishObservable("Customer State", customerState);
            if (publishNeed) self.PublishObservable("Customer Need", need);
            self.PublishObservable("Cleaner State", cleanerState);
            self.PublishObservable("Is Right Selection", right);
            self.PublishObservable("Is Under Interaction", occupied);
            self.PublishObservable("Is Dirty", dirty);
        };
        // The view gets its first frame unbound; binding waits for the test's own call of
        // vm->Initialize().
        Tick(1);
    }
    // Reading also empties the record, so a call returns what has fired since the previous call. A
    // check that nothing fired therefore doubles as a clean start for the next step. The list is
    // copied into a local before the clear.
    std::vector<std::string> Fired() {
        std::vector<std::string> fired = animator->FiredTriggers();
        animator->ClearFiredTriggers();
        return fired;
    }

    Engine::GameObject* root = nullptr;
    ProbeVM* vm = nullptr;
    Engine::Animator* animator = nullptr;
    // When false, "Customer Need" is not published and the view's look-up of it finds nothing.
    bool publishNeed = true;
    // Initial is a state for which neither the customer's nor the cleaner's view has a trigger, so
    // a test that leaves it alone starts with an empty record.
    Prop<CustomerState> customerState = MakeObservable<CustomerState>(CustomerState::Initial);
    Prop<Need> need = MakeObservable<Need>(Need::Poo);
    Prop<CleanerState> cleanerState = MakeObservable<CleanerState>(CleanerState::Initial);
    Prop<bool> right = MakeObservable<bool>(false);
    Prop<bool> occupied = MakeObservable<bool>(false);
    Prop<bool> dirty = MakeObservable<bool>(false);
};

// The std::string around the first literal is what makes the + compile, since two character
// pointers cannot be added.
const std::string kCustomerView =
    std::string(R"("type": "CustomerAnimatorView", "_needPropertyId": "Customer Need",
  "_statePropertyId": "Customer State", )") +
    kCustomerTriggers;

} // namespace

TEST_F(AnimatorViews, ACustomersTriggerIsChosenByItsStateAndNeed) {
    struct Case {
        CustomerState state;
        Need need;
        std::vector<std::string> fired;
    };
    // Three kinds of state: those whose trigger depends on the need (Waiting with Pee gives
    // WaitPee), those that ignore it (RunAway gives FailWalk, although the need is Vomit), and
    // those that fire nothing. JokerInteracting belongs with the walking states, so Vomit gives
    // MoveVomit there and not Vomit.
    const std::vector<Case> cases = {
        {CustomerState::WalkingToQueue, Need::Poo, {"MovePoo"}},
        {CustomerState::WalkingToInteractable, Need::Pee, {"MovePee"}},
        {CustomerState::JokerInteracting, Need::Vomit, {"MoveVomit"}},
        {CustomerState::Waiting, Need::Pee, {"WaitPee"}},
        {CustomerState::Interacting, Need::Vomit, {"Vomit"}},
        {CustomerState::NotAppointedInteraction, Need::Poo, {"FailPoo"}},
        {CustomerState::WalkingToExit, Need::Pee, {"Move"}},
        {CustomerState::RunningToExit, Need::Poo, {"FailWalk"}},
        {CustomerState::RunAway, Need::Vomit, {"FailWalk"}},
        {CustomerState::Initial, Need::Poo, {}},
        {CustomerState::Spawning, Need::Pee, {}},
        {CustomerState::Despawning, Need::Vomit, {}},
    };
    Make(kCustomerView);
    vm->Initialize();
    EXPECT_EQ(Fired(), std::vector<std::string>{}) << "Initial, applied at binding, fires nothing";
    for (const Case& c : cases) {
        // The need is written first, so it is already in place when the state write picks a
        // trigger. In the other order the trigger would be chosen by the previous case's need.
        need->Value(c.need);
        EXPECT_EQ(Fired(), std::vector<std::string>{}) << "the need is read, not followed";
        customerState->Value(c.state);
        EXPECT_EQ(Fired(), c.fired) << static_cast<int>(c.state);
    }
    need->Value(Need::Pee);
    customerState->Value(CustomerState::Waiting);
    // The second write repeats the value already held. An observable or a view that dropped equal
    // values would leave a single WaitPee.
    customerState->Value(CustomerState::Waiting);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"WaitPee", "WaitPee"})) << "every write fires";
}

TEST_F(AnimatorViews, ACustomersCurrentStateIsAppliedAtBindingAndDrivesTheStateGraph) {
    // Written before the view exists, so Waiting and Pee are simply the current values when it
    // binds, and no later write can account for the trigger.
    customerState->Value(CustomerState::Waiting);
    need->Value(Need::Pee);
    Make(kCustomerView);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    vm->Initialize();
    EXPECT_EQ(Fired(), std::vector<std::string>{"WaitPee"});
    // The graph is read after a frame, in which the animator acts on the trigger. Fired() has
    // cleared the record by then, and the transition still happens: the record and the pending
    // trigger are separate things.
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Waiting Pee");
    customerState->Value(CustomerState::RunAway);
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Running Away");
}

TEST_F(AnimatorViews, ACustomerWithoutItsNeedStillShowsTheStatesThatNeedNone) {
    publishNeed = false;
    Make(kCustomerView);
    vm->Initialize();
    // Drops whatever binding logged about the unpublished need, so the message matched below comes
    // from the write of Waiting.
    ClearLog();
    customerState->Value(CustomerState::Waiting);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error,
                       "[CustomerAnimatorView] No customer need to choose the animation by on 'Actor'"));
    customerState->Value(CustomerState::RunAway);
    // The record covers both writes, so a lone FailWalk also shows that Waiting fired nothing
    // without a need.
    EXPECT_EQ(Fired(), std::vector<std::string>{"FailWalk"});
}

TEST_F(AnimatorViews, TheCleanersViewFiresOnlyOnTheNextWrite) {
    // Set before binding, as in the customer's test, but with the opposite outcome: this view does
    // not apply the state it finds.
    cleanerState->Value(CleanerState::Waiting);
    Make(R"("type": "CleanerAnimatorView", "_statePropertyId": "Cleaner State", "_waitTrigger": "Wait",
      "_interactTrigger": "Interact", "_walkTrigger": "Walk")");
    vm->Initialize();
    EXPECT_EQ(Fired(), std::vector<std::string>{}) << "bound while waiting, nothing yet";
    // Four writes but three triggers, because Initial has none. Waiting does fire here, so the
    // silence at binding was not for lack of a trigger for it.
    for (CleanerState s :
         {CleanerState::Walking, CleanerState::Interacting, CleanerState::Waiting, CleanerState::Initial})
        cleanerState->Value(s);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"Walk", "Interact", "Wait"}));
}

TEST_F(AnimatorViews, AToiletFiresOneTriggerForEveryWriteOfItsFlags) {
    // True before binding, so a view that applied the current value would be caught by a "Right"
    // in the first check.
    right->Value(true);
    Make(R"("type": "ToiletAnimatorView", "_isRightSelectionPropertyId": "Is Right Selection",
      "_isUnderInteractionPropertyId": "Is Under Interaction", "_rightTrigger": "Right", "_wrongTrigger": "Wrong",
      "_interactionStartTrigger": "Start", "_interactionStopTrigger": "Stop")");
    vm->Initialize();
    EXPECT_EQ(Fired(), std::vector<std::string>{});
    // Repeats the value already held and still fires Right, just as the second false below gives a
    // second Wrong. The two flags have separate pairs of triggers, and the record keeps the order
    // of the writes.
    right->Value(true);
    right->Value(false);
    right->Value(false);
    occupied->Value(true);
    occupied->Value(false);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"Right", "Wrong", "Wrong", "Start", "Stop"}));
    vm->Cleanup();
    // The flag was last false, so this is a real change, and a handler left behind by Cleanup
    // would fire Right.
    right->Value(true);
    EXPECT_EQ(Fired(), std::vector<std::string>{}) << "unbound";
}

TEST_F(AnimatorViews, AFlagIsCopiedIntoABoolParameterFromBindingOn) {
    dirty->Value(true);
    Make(
        R"("type": "SetAnimatorParameterBoolView", "_boolInputPropertyId": "Is Dirty", "_parameterName": "Dirty")");
    vm->Initialize();
    // Read without a frame in between: the parameter is set during binding itself, while the graph
    // needs the Tick below to follow it.
    EXPECT_TRUE(animator->GetBool("Dirty"));
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Dirty");
    dirty->Value(false);
    EXPECT_FALSE(animator->GetBool("Dirty"));
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}
