// One customer on the first bundled level: whole roads frame by frame, and the rules that the
// roads alone do not show (budgets, multipliers, refusals, who may take it).
#include "Fixtures/FakeActor.h"
#include "support/LevelHarness.h"
#include "support/RuntimeFixture.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/ActorsSettings.h"
#include "Events/Boosters.h"
#include "Events/CustomerCycle.h"
#include "Events/Dirtyness.h"
#include "Events/Economics.h"
#include "Model/Abstract/IActor.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerMovement.h"
#include "Model/Actors/CustomerSpawner.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Slots/QueueOfCustomers.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

#include <engine/core/Exceptions.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/Time.h>
#include <engine/navigation/NavMeshAgent.h>

#include <string>
#include <vector>

namespace CustomerTest {
namespace {

using Model::Actors::Customer;
using State = Customer::State;
using CompositionRoot::Settings::ECustomerSex;
using CompositionRoot::Settings::ECustomerType;
using CompositionRoot::Settings::ENeedType;

// The first bundled level, started the way the game starts it (bootstrap scene, then the game
// runner), with its spawner switched off so that each test makes exactly the customers it follows.
class LevelFixture : public TestSupport::RuntimeFixture {
protected:
    // The level must be running before anything is resolved from its container. A failed ASSERT
    // here ends SetUp early, and the pointers below it stay null.
    void SetUp() override {
        RuntimeFixture::SetUp();
        ASSERT_TRUE(level.Start());
        ASSERT_EQ(TestSupport::LevelHarness::ActiveScene(), "Level1");
        // Switched off before its first frame, so it never spawns.
        Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>()->gameObject().SetActive(false);

        // These are borrowed from the level's container, so the tests never delete them. The
        // multiplier is the object the level itself resolves, so a value set on it in a test acts
        // on the customers made here.
        container = &TestSupport::LevelHarness::Level();
        broker = &container->Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
        queue = &container->Resolve<Model::Slots::QueueOfCustomers>();
        multiplier = &container->Resolve<Model::Mechanics::Boosters::ValuesMultiplier>();
        for (auto* t : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
            toilets.push_back(t);
        // The tests use toilets[0] and toilets[1] without checking the size, so a level with fewer
        // than two has to stop here.
        ASSERT_GE(toilets.size(), 2u);
        RecordEvents();
    }

    // A customer made from the first template of its type and sex, as the spawner would make it.
    Customer* MakeCustomer(ECustomerType type, ENeedType need, ECustomerSex sex = ECustomerSex::Male) {
        // The list is picked by type: Vip and Handicapped have their own, and any other type falls
        // through to the common one.
        const auto& actors = container->Resolve<const CompositionRoot::Settings::ActorsSettings>();
        const auto& list = type == ECustomerType::Vip           ? actors.MaleVipTemplates()
                           : type == ECustomerType::Handicapped ? actors.MaleHandicappedTemplates()
                                                                : actors.MaleCommonTemplates();
        // Type, need and sex are set before Initialize(), and no frame passes inside this method.
        // The customer is therefore returned in Initial and takes its first step in the caller's
        // next Tick.
        auto* go = container->Resolve<CompositionRoot::Factories::ObjectsFactory>().Create(list.front());
        auto* customer = go->GetComponent<Customer>();
        customer->CustomerType(type);
        customer->NeedType(need);
        customer->CustomerSex(sex);
        customer->Initialize();
        // The spawner was deactivated in SetUp, so the search has to be told to include inactive
        // objects. Without the true argument there would be no spawn point to read.
        go->transform().Position(
            Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>(true)->SpawnPoint()->Position());
        return customer;
    }

    // Ticks until the customer is in the state; false after `maxFrames` frames.
    bool RunUntilState(Customer* c, State s, int maxFrames) {
        // A customer may be destroyed while the frames run. The Ref then turns false, so the
        // condition fails without touching the dead object and the wait ends as a timeout.
        Engine::Ref<Customer> ref(c);
        return UpdateUntil([&] { return ref && ref->CurrentState() == s; }, maxFrames);
    }

    // Each handler appends to a vector of the fixture, so a test can check both how many events
    // came and in which order. The subscriptions are collected in one place so that TearDown can
    // end them together.
    void RecordEvents() {
        subscriptions.Add(broker->Receive<Events::Economics::AddCurrencyEvent>().Subscribe(
            [this](const auto& e) { payments.push_back(e.Amount); }));
        subscriptions.Add(broker->Receive<Events::CustomerCycle::CustomerMissedEvent>().Subscribe(
            [this](const auto& e) { missed.push_back(e.Customer); }));
        subscriptions.Add(broker->Receive<Events::Dirtyness::DirtRequestEvent>().Subscribe(
            [this](const auto& e) { dirtRequests.push_back(e.Dirtyble); }));
    }

    // The handlers capture the fixture and write to its vectors, so they are removed before the
    // base class takes the runtime down. Events published during that teardown are then not
    // recorded.
    void TearDown() override {
        subscriptions.Dispose();
        RuntimeFixture::TearDown();
    }

    Engine::DiContainer* container = nullptr;
    Engine::MessageBroker* broker = nullptr;
    Model::Slots::QueueOfCustomers* queue = nullptr;
    Model::Mechanics::Boosters::ValuesMultiplier* multiplier = nullptr;
    std::vector<Model::Toilets::Toilet*> toilets; // in scene order: Toilet 1 is bought and serves everyone
    Engine::CompositeDisposable subscriptions;
    std::vector<int> payments;
    // Raw pointers kept for comparing identity. A customer listed here may already be destroyed,
    // so don't dereference them.
    std::vector<Customer*> missed;
    std::vector<Model::Abstract::IDirty*> dirtRequests;
    TestSupport::LevelHarness level;
};

class CustomerRoad : public LevelFixture {};

// Follows one customer from creation to removal and checks at each stage who holds what: first the
// queue place, then the toilet, then nothing. Payment is checked twice, to show that it comes at
// the end of the road and not at the end of the use.
TEST_F(CustomerRoad, AServedCustomerWalksToTheToiletUsesItAndPaysAtTheExit) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Pee);
    // Turns false when the object is destroyed, which is how the end of the road is detected
    // below.
    Engine::Ref<Engine::GameObject> object(&c->gameObject());
    std::vector<State> seen;
    // The handler is told of changes only, so Initial, the value already there when it is added,
    // is missing from the list checked at the end. The list is a local captured by reference and
    // has to outlive the customer.
    c->CustomerState().OnValueChanged().Add(this, Model::Observable::HandlerKey::Of(this),
                                            [&](const State& s) { seen.push_back(s); });
    EXPECT_EQ(c->CustomerState().Value(), State::Initial);

    Tick(1);
    // The place is taken in the first frame, while the customer is still walking to it. That keeps
    // a later arrival from heading for the same place.
    auto* place = queue->QueueSlots().front();
    EXPECT_EQ(c->CurrentState(), State::WalkingToQueue);
    EXPECT_EQ(place->Customer(), c);
    // The frame count is an upper limit that keeps a stuck customer from hanging the test. It is
    // not the expected walking time.
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10 * kFramesPerSecond));
    EXPECT_TRUE(c->IsWaitingInQueue().Value());
    EXPECT_TRUE(c->CanSelect());

    Model::Toilets::Toilet* toilet = toilets[0];
    c->Select();
    // The whole handover happens inside this call, so the checks below need no Tick: the state
    // changes, the queue place is released, the toilet is reserved and the selection is cleared.
    c->AppointToInteractable(toilet);
    EXPECT_EQ(c->CurrentState(), State::WalkingToInteractable);
    EXPECT_EQ(place->Customer(), nullptr); // free at once for the next customer
    EXPECT_EQ(toilet->Customer(), c);      // held before the customer arrives
    EXPECT_TRUE(c->IsRightSelection().Value());
    EXPECT_TRUE(toilet->IsRightSelection().Value());
    EXPECT_FALSE(c->IsSelected().Value());
    EXPECT_FALSE(c->IsWaitingInQueue().Value());
    // Read right after the appointment, to be compared once the use is over. If the waiting timer
    // kept running during the walk, the two values would differ.
    float waited = c->WaitingTimer().Value();

    ASSERT_TRUE(RunUntilState(c, State::Interacting, 30 * kFramesPerSecond));
    EXPECT_TRUE(toilet->IsOccupied().Value());
    // The clock starts in the frame in which Interacting is first seen. At 60 frames a second the
    // expected time is 301 frames, and a tolerance of one and a half frames accepts 300 to 302.
    double useStarted = Engine::Time::TotalTime();
    ASSERT_TRUE(RunUntilState(c, State::WalkingToExit, 10 * kFramesPerSecond));
    // Five seconds of use plus the one frame the use waits after its timer is full.
    EXPECT_NEAR(Engine::Time::TotalTime() - useStarted, 5.0 + 1.0 / 60.0, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(c->InteractingTimer().Value(), 5.f);
    EXPECT_FLOAT_EQ(c->WaitingTimer().Value(), waited); // frozen since the appointment
    EXPECT_LT(waited, 5.f);
    EXPECT_FALSE(toilet->IsOccupied().Value());
    EXPECT_EQ(toilet->Customer(), nullptr);
    // Comparing the whole vector also proves that the toilet asked to be dirtied exactly once and
    // that no queue place did.
    EXPECT_EQ(dirtRequests, std::vector<Model::Abstract::IDirty*>{toilet});
    EXPECT_TRUE(payments.empty());

    ASSERT_TRUE(UpdateUntil([&] { return !object; }, 40 * kFramesPerSecond));
    // One payment of 50 with the income multiplier left as the level set it. A second payment on
    // the way out would fail the comparison as well.
    EXPECT_EQ(payments, std::vector<int>{50});
    EXPECT_TRUE(missed.empty());
    // The list ends with WalkingToExit, so no later change may reach this handler before the
    // object is gone.
    EXPECT_EQ(seen, (std::vector<State>{State::WalkingToQueue, State::Waiting, State::WalkingToInteractable,
                                        State::Interacting, State::WalkingToExit}));
}

// The counterpart of the served road: nobody appoints the customer, so its waiting timer fills.
// The order matters here, because the dirt request has to name the place while the customer still
// holds it.
TEST_F(CustomerRoad, ACustomerWhoseTimeRunsOutDirtiesItsPlaceRunsAwayAndPaysNothing) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Vomit);
    Engine::Ref<Engine::GameObject> object(&c->gameObject());
    std::vector<State> seen;
    c->CustomerState().OnValueChanged().Add(this, Model::Observable::HandlerKey::Of(this),
                                            [&](const State& s) { seen.push_back(s); });
    auto* place = queue->QueueSlots().front();
    bool heldPlaceWhenDirtied = false;
    // The comparison is made inside the event, since by the time RunUntilState returns the place
    // is already empty. Each request overwrites the flag, so a further one sent after the customer
    // let go of its place would turn it false.
    subscriptions.Add(broker->Receive<Events::Dirtyness::DirtRequestEvent>().Subscribe([&](const auto& e) {
        heldPlaceWhenDirtied = e.Dirtyble == place && place->Customer() == c && c->CurrentSlot() == place;
    }));

    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10 * kFramesPerSecond));
    double waitingFrom = Engine::Time::TotalTime();
    ASSERT_TRUE(RunUntilState(c, State::RunAway, 10 * kFramesPerSecond));
    EXPECT_NEAR(Engine::Time::TotalTime() - waitingFrom, 5.0, 2.0 / 60.0);
    // The timer stops exactly at the budget, although the frame that fills it could carry it a
    // little past five seconds.
    EXPECT_FLOAT_EQ(c->WaitingTimer().Value(), 5.f);
    EXPECT_EQ(missed, std::vector<Customer*>{c});
    EXPECT_TRUE(heldPlaceWhenDirtied);
    EXPECT_EQ(place->Customer(), nullptr);
    EXPECT_FALSE(c->IsWaitingInQueue().Value());

    // The run to the way out is followed to its end to show that leaving adds neither a payment
    // nor a second miss.
    ASSERT_TRUE(UpdateUntil([&] { return !object; }, 40 * kFramesPerSecond));
    EXPECT_TRUE(payments.empty());
    EXPECT_EQ(missed.size(), 1u);
    // The queued InteractionCompleted: views see NotAppointedInteraction, then RunAway, in one call.
    EXPECT_EQ(seen, (std::vector<State>{State::WalkingToQueue, State::Waiting, State::NotAppointedInteraction,
                                        State::RunAway}));
}

class CustomerRules : public LevelFixture {
protected:
    // Seconds from entering Waiting until the customer gives up.
    double SecondsUntilGivingUp(Customer* c) {
        // EXPECT is used because the ASSERT macros return without a value and can't be used in a
        // function that returns a double. After a timeout the method goes on and still returns a
        // time, with the failure already recorded.
        EXPECT_TRUE(RunUntilState(c, State::Waiting, 10 * kFramesPerSecond));
        double from = Engine::Time::TotalTime();
        // The end is taken from the recorded events, so the caller has to empty the missed list
        // first. An old entry would end the wait at once and give a time near zero.
        EXPECT_TRUE(UpdateUntil([&] { return !missed.empty(); }, 30 * kFramesPerSecond));
        return Engine::Time::TotalTime() - from;
    }
};

// The multiplier is the speed of the waiting timer, so the expected time is the budget divided by
// it: 5 / 0.5 = 10 seconds and 5 / 2 = 2.5 seconds for a common customer, 10 / 1 = 10 for a Vip.
TEST_F(CustomerRules, WaitingBudgetDependsOnTypeAndRunsAtTheWaitingMultiplier) {
    struct Case {
        ECustomerType type;
        float multiplier;
        double expectedSeconds;
    };
    const Case cases[] = {
        {ECustomerType::Common, 1.f, 5.0},
        {ECustomerType::Handicapped, 1.f, 5.0}, // the common budget
        {ECustomerType::Vip, 1.f, 10.0},
        {ECustomerType::Common, 0.5f, 10.0}, // a patient boost doubles the wait
        {ECustomerType::Common, 2.f, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(CompositionRoot::Settings::ToString(c.type)) + " x" +
                     std::to_string(c.multiplier));
        // All cases share one level, and the customer of the previous case is still in this list.
        missed.clear();
        // Set again in every case and before the customer is made, so its whole wait runs at one
        // speed and nothing carries over from the case before.
        multiplier->customerWaitingTimeMultiplier(c.multiplier);
        Customer* customer = MakeCustomer(c.type, ENeedType::Poo);
        EXPECT_NEAR(SecondsUntilGivingUp(customer), c.expectedSeconds, 2.0 / 60.0);
        EXPECT_EQ(missed, std::vector<Customer*>{customer});
    }
}

// Two different multipliers are used so that the amount tells which one was applied: 50 x 1.5 = 75
// for the one at the exit, while the one during service would give 150.
TEST_F(CustomerRules, PaymentUsesTheIncomeMultiplierInForceAtTheExit) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10 * kFramesPerSecond));
    multiplier->currencyIncomeMultiplier(3.f); // a boost during service that ends before the exit
    c->AppointToInteractable(toilets[0]);
    // The second multiplier must be set after the use has ended and before the exit is reached, so
    // the test stops at the start of that walk.
    ASSERT_TRUE(RunUntilState(c, State::WalkingToExit, 40 * kFramesPerSecond));
    multiplier->currencyIncomeMultiplier(1.5f);
    Engine::Ref<Customer> ref(c);
    ASSERT_TRUE(UpdateUntil([&] { return !ref; }, 40 * kFramesPerSecond));
    EXPECT_EQ(payments, std::vector<int>{75});
}

// A refusal has to leave the customer as it was, so that the player can choose again, while the
// refused toilet loses its selection. Two reasons for refusal are covered: a toilet that is not
// bought and one that is already promised to somebody.
TEST_F(CustomerRules, RefusedAppointmentWarnsAndKeepsTheCustomerWaitingAndSelected) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10 * kFramesPerSecond));
    c->Select();
    auto* unpurchased = toilets[1];
    ASSERT_FALSE(unpurchased->SlotData()->isPurchased);
    unpurchased->Select();
    // Capturing starts just before the call, so the comparison shows that the refusal logs this
    // one warning and no other.
    Engine::ScopedLogCapture log;
    c->AppointToInteractable(unpurchased);
    EXPECT_EQ(log->Messages(Engine::LogLevel::Warning), std::vector<std::string>{"Interaction not allowed"});
    EXPECT_EQ(c->CurrentState(), State::Waiting);
    EXPECT_TRUE(c->IsSelected().Value());
    EXPECT_FALSE(c->IsRightSelection().Value());
    EXPECT_FALSE(unpurchased->IsRightSelection().Value());
    EXPECT_FALSE(unpurchased->IsSelected().Value());
    EXPECT_EQ(queue->QueueSlots().front()->Customer(), c);

    // A second customer cannot take a toilet that the first is still walking to.
    Customer* d = MakeCustomer(ECustomerType::Common, ENeedType::Pee);
    // The first customer's waiting time runs on while the second one walks in. The state check
    // after the next appointment would catch a first customer that had given up in the meantime.
    ASSERT_TRUE(RunUntilState(d, State::Waiting, 10 * kFramesPerSecond));
    c->AppointToInteractable(toilets[0]);
    ASSERT_EQ(c->CurrentState(), State::WalkingToInteractable);
    // The toilet is reserved but not yet in use. The refusal that follows therefore depends on who
    // holds the toilet, not on whether it is occupied.
    EXPECT_FALSE(toilets[0]->IsOccupied().Value());
    d->AppointToInteractable(toilets[0]);
    EXPECT_EQ(d->CurrentState(), State::Waiting);
}

// Allows every actor but is no place a customer can go to.
class NotASlot : public Model::Abstract::IInteractable {
public:
    // Both answers are yes, so the appointment passes the permission check and gets as far as the
    // test for being a slot.
    bool IsVisibleToActor(const Model::Abstract::IActor*) const override { return true; }
    bool InteractionWithActorAllowed(const Model::Abstract::IActor*) const override { return true; }
};

// The target has to be checked before the queue place is given up. In the other order the
// exception would leave a customer who is still Waiting but has no place.
TEST_F(CustomerRules, AppointmentToATargetThatIsNoSlotFailsWithoutCostingThePlace) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10 * kFramesPerSecond));
    NotASlot target;
    try {
        // Written with try and catch rather than EXPECT_THROW because the text of the message is
        // compared too.
        c->AppointToInteractable(&target);
        FAIL() << "expected an exception";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "[Customer] Appoint to interactable Failed. Not a ISlot");
    }
    EXPECT_EQ(c->CurrentState(), State::Waiting);
    EXPECT_EQ(c->CurrentSlot(), queue->QueueSlots().front());
}

// Late or repeated notifications are tried in two states, Waiting and Interacting. None of them
// may throw or move the customer on, since a wrong step would skip the use or the wait.
TEST_F(CustomerRules, NotificationsThatDoNotFitTheStateAreIgnored) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10 * kFramesPerSecond));
    c->FinishConfiguration(); // a second Configured
    c->OnInteractionCompleted();
    EXPECT_EQ(c->CurrentState(), State::Waiting);
    c->AppointToInteractable(toilets[0]);
    ASSERT_TRUE(RunUntilState(c, State::Interacting, 30 * kFramesPerSecond));
    c->OnDestinationSlotReached(); // arrival while using the toilet
    c->EnableJokerInteraction();
    EXPECT_EQ(c->CurrentState(), State::Interacting);
}

// The Vip leaves by the paying road without having used a toilet: it gets the same 50 as a served
// customer, and its queue place is free as soon as the call returns.
TEST_F(CustomerRules, AVipWithNoToiletCashesOutAndPays) {
    Customer* vip = MakeCustomer(ECustomerType::Vip, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(vip, State::Waiting, 10 * kFramesPerSecond));
    vip->OnNoToiletsForVip();
    EXPECT_EQ(vip->CurrentState(), State::WalkingToExit);
    EXPECT_EQ(queue->QueueSlots().front()->Customer(), nullptr);
    Engine::Ref<Customer> ref(vip);
    ASSERT_TRUE(UpdateUntil([&] { return !ref; }, 40 * kFramesPerSecond));
    EXPECT_EQ(payments, std::vector<int>{50});
}

TEST_F(CustomerRules, ACustomerWhoFindsNoPlaceLeavesInsteadOfStandingAtTheDoor) {
    // Two customers in one frame and only the places that are bought: the extra ones find none.
    std::vector<Engine::Ref<Customer>> customers;
    // The number of bought places is counted rather than written down, so the test holds for
    // whatever the level data says, provided it has at least one unbought place or none to spare.
    size_t bought = 0;
    for (auto* place : queue->QueueSlots())
        bought += place->SlotData()->isPurchased ? 1 : 0;
    // One customer more than there are places, all made before the next frame. With three bought
    // places, for example, customers 0 to 2 get one and customer 3 finds the queue full.
    for (size_t i = 0; i < bought + 1; ++i)
        customers.emplace_back(MakeCustomer(ECustomerType::Common, ENeedType::Pee));
    Tick(2);
    // Two frames are enough for the extra customer to be gone, so it is removed where it stands
    // and doesn't walk to an exit first.
    EXPECT_FALSE(customers.back());
    for (size_t i = 0; i < bought; ++i)
        EXPECT_TRUE(customers[i]) << i;
}

// This road ends like the others, with the customer removed, but it must leave no trace in the
// three recorded lists. Running out of time, by contrast, records a miss and a dirt request.
TEST_F(CustomerRules, TheJokerTakesAWaitingCustomerOutWithoutPayOrMiss) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10 * kFramesPerSecond));
    auto* place = queue->QueueSlots().front();
    ASSERT_EQ(place->Customer(), c);
    c->EnableJokerInteraction();
    EXPECT_EQ(c->CurrentState(), State::JokerInteracting);
    EXPECT_EQ(place->Customer(), nullptr); // the place is free at once
    EXPECT_FALSE(c->IsWaitingInQueue().Value());
    Engine::Ref<Customer> ref(c);
    ASSERT_TRUE(UpdateUntil([&] { return !ref; }, 60 * kFramesPerSecond));
    EXPECT_TRUE(payments.empty());
    EXPECT_TRUE(missed.empty());
    EXPECT_TRUE(dirtRequests.empty());
}

// Visibility and permission are separate questions: the joker sees a waiting Vip but may not take
// it. The null row requires both questions to answer no when there is no actor.
TEST_F(CustomerRules, OnlyTheJokerSeesAWaitingCustomerAndAVipIsNotHis) {
    using Model::Abstract::EActorKind;
    using SlotsTest::FakeActor;
    FakeActor joker(EActorKind::Joker), cleaner(EActorKind::Cleaner), paper(EActorKind::Paper),
        customer(EActorKind::Customer);
    Customer* common = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    Customer* vip = MakeCustomer(ECustomerType::Vip, ENeedType::Pee);
    // Not yet waiting: nobody sees them.
    EXPECT_FALSE(common->IsVisibleToActor(&joker));
    // Both customers have to be Waiting at the same moment for the table below. The common one's
    // five seconds already run while the Vip is still on its way.
    ASSERT_TRUE(RunUntilState(common, State::Waiting, 10 * kFramesPerSecond));
    ASSERT_TRUE(RunUntilState(vip, State::Waiting, 10 * kFramesPerSecond));
    struct Case {
        const Model::Abstract::IActor* actor;
        bool visible;
        bool commonAllowed;
        bool vipAllowed;
    };
    const Case cases[] = {
        {&joker, true, true, false},      {&cleaner, false, false, false},
        {&paper, false, false, false}, // nobody asked for paper
        {&customer, false, false, false}, {nullptr, false, false, false},
    };
    for (const Case& k : cases) {
        // One row has a null actor, so its kind can't be asked for.
        SCOPED_TRACE(k.actor ? Model::Abstract::ToString(k.actor->ActorKind()) : "no actor");
        EXPECT_EQ(common->IsVisibleToActor(k.actor), k.visible);
        EXPECT_EQ(vip->IsVisibleToActor(k.actor), k.visible);
        EXPECT_EQ(common->InteractionWithActorAllowed(k.actor), k.commonAllowed);
        EXPECT_EQ(vip->InteractionWithActorAllowed(k.actor), k.vipAllowed);
    }
    // The same paper actor was refused in the table above, so the request alone makes the
    // difference.
    common->AskForToiletPaper();
    EXPECT_TRUE(common->InteractionWithActorAllowed(&paper));
}

// Builds a customer by hand with one part left out, then checks that it stays inert: the error is
// logged, booster events pass it by, it stays in Initial and it holds no place.
TEST_F(CustomerRules, ACustomerWithoutAUsableMoverIsReportedHearsNoBoostAndNeverTakesAPlace) {
    struct Case {
        const char* name;
        bool agent, mover;
        const char* error;
    };
    const Case cases[] = {
        {"No Mover", true, false, "Customer needs a CustomerMovement"},
        {"No Agent", false, true, "CustomerMovement needs a NavMeshAgent"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A free place has to exist, otherwise the broken customer's failure to take one would
        // prove nothing.
        ASSERT_TRUE(queue->SlotAvailable());
        auto* go = Engine::GameObject::Create(k.name);
        // The object is kept inactive while its parts are added, injected and initialized, so that
        // it starts only when it is complete. Activating it after the log capture begins puts its
        // startup errors in the captured log.
        go->SetActive(false);
        if (k.agent) go->AddComponent<Engine::NavMeshAgent>();
        if (k.mover) go->AddComponent<Model::Actors::CustomerMovement>();
        auto* c = go->AddComponent<Customer>();
        container->Inject(*go);
        c->Initialize();
        Engine::ScopedLogCapture log;
        go->SetActive(true);
        // Several frames, although a working customer takes its place in the first one.
        Tick(3);
        EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, k.error));
        // A mover without an agent has no speed to scale; a handler of it would reach for one.
        broker->Publish(Events::Boosters::BoosterActivatedEvent{});
        broker->Publish(Events::Boosters::BoosterDeactivatedEvent{});
        EXPECT_EQ(c->CurrentState(), State::Initial);
        for (auto* place : queue->QueueSlots())
            EXPECT_NE(place->Customer(), c);
    }
    // The place they would have taken goes to the next customer.
    Customer* next = MakeCustomer(ECustomerType::Common, ENeedType::Pee);
    // Both broken customers are still in the scene here, so reaching the front place shows that
    // neither of them blocks the queue.
    ASSERT_TRUE(RunUntilState(next, State::Waiting, 10 * kFramesPerSecond));
    EXPECT_EQ(next->CurrentSlot(), queue->QueueSlots().front());
}

// All the parts are present and only their order is wrong. The error must come from the activation
// itself, since no frame is run, and it must name the object so that the template can be found.
TEST_F(CustomerRules, ATemplateListingTheMoverAfterTheCustomerIsReported) {
    auto* go = Engine::GameObject::Create("Backwards");
    go->SetActive(false);
    go->AddComponent<Engine::NavMeshAgent>();
    go->AddComponent<Customer>();
    go->AddComponent<Model::Actors::CustomerMovement>();
    Engine::ScopedLogCapture log;
    go->SetActive(true);
    EXPECT_EQ(log->Messages(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "[Customer] CustomerMovement must be listed before Customer on 'Backwards'"});
}

} // namespace
} // namespace CustomerTest
