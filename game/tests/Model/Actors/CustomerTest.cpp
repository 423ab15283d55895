// The rules of one customer that the roads alone do not show: budgets, multipliers, refusals.
#include "LevelFixture.h"
#include "../../Slots/SlotsTestSupport.h"

#include "Model/Abstract/IActor.h"
#include "Model/Actors/CustomerMovement.h"

namespace CustomerTest {
namespace {

class CustomerRules : public LevelFixture {
protected:
    // Seconds from entering Waiting until the customer gives up.
    double SecondsUntilGivingUp(Customer* c) {
        EXPECT_TRUE(RunUntilState(c, State::Waiting, 10.f));
        double from = Engine::Time::TotalTime();
        EXPECT_TRUE(RunUntil([&] { return !missed.empty(); }, 30.f));
        return Engine::Time::TotalTime() - from;
    }
};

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
        SCOPED_TRACE(std::string(CompositionRoot::Settings::ToString(c.type)) + " x" + std::to_string(c.multiplier));
        missed.clear();
        multiplier->customerWaitingTimeMultiplier(c.multiplier);
        Customer* customer = MakeCustomer(c.type, ENeedType::Poo);
        EXPECT_NEAR(SecondsUntilGivingUp(customer), c.expectedSeconds, 2.0 / 60.0);
        EXPECT_EQ(missed, std::vector<Customer*>{customer});
    }
}

TEST_F(CustomerRules, PaymentUsesTheIncomeMultiplierInForceAtTheExit) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10.f));
    multiplier->currencyIncomeMultiplier(3.f); // a boost during service that ends before the exit
    c->AppointToInteractable(toilets[0]);
    ASSERT_TRUE(RunUntilState(c, State::WalkingToExit, 40.f));
    multiplier->currencyIncomeMultiplier(1.5f);
    Engine::Ref<Customer> ref(c);
    ASSERT_TRUE(RunUntil([&] { return !ref; }, 40.f));
    EXPECT_EQ(payments, std::vector<int>{75});
}

TEST_F(CustomerRules, RefusedAppointmentWarnsAndKeepsTheCustomerWaitingAndSelected) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10.f));
    c->Select();
    auto* unpurchased = toilets[1];
    ASSERT_FALSE(unpurchased->SlotData()->isPurchased);
    unpurchased->Select();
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
    ASSERT_TRUE(RunUntilState(d, State::Waiting, 10.f));
    c->AppointToInteractable(toilets[0]);
    ASSERT_EQ(c->CurrentState(), State::WalkingToInteractable);
    EXPECT_FALSE(toilets[0]->IsOccupied().Value());
    d->AppointToInteractable(toilets[0]);
    EXPECT_EQ(d->CurrentState(), State::Waiting);
}

// Allows every actor but is no place a customer can go to.
class NotASlot : public Model::Abstract::IInteractable {
public:
    bool IsVisibleToActor(const Model::Abstract::IActor*) const override { return true; }
    bool InteractionWithActorAllowed(const Model::Abstract::IActor*) const override { return true; }
};

TEST_F(CustomerRules, AppointmentToATargetThatIsNoSlotFailsWithoutCostingThePlace) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10.f));
    NotASlot target;
    try {
        c->AppointToInteractable(&target);
        FAIL() << "expected an exception";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "[Customer] Appoint to interactable Failed. Not a ISlot");
    }
    EXPECT_EQ(c->CurrentState(), State::Waiting);
    EXPECT_EQ(c->CurrentSlot(), queue->QueueSlots().front());
}

TEST_F(CustomerRules, NotificationsThatDoNotFitTheStateAreIgnored) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10.f));
    c->FinishConfiguration(); // a second Configured
    c->OnInteractionCompleted();
    EXPECT_EQ(c->CurrentState(), State::Waiting);
    c->AppointToInteractable(toilets[0]);
    ASSERT_TRUE(RunUntilState(c, State::Interacting, 30.f));
    c->OnDestinationSlotReached(); // arrival while using the toilet
    c->EnableJokerInteraction();
    EXPECT_EQ(c->CurrentState(), State::Interacting);
}

TEST_F(CustomerRules, AVipWithNoToiletCashesOutAndPays) {
    Customer* vip = MakeCustomer(ECustomerType::Vip, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(vip, State::Waiting, 10.f));
    vip->OnNoToiletsForVip();
    EXPECT_EQ(vip->CurrentState(), State::WalkingToExit);
    EXPECT_EQ(queue->QueueSlots().front()->Customer(), nullptr);
    Engine::Ref<Customer> ref(vip);
    ASSERT_TRUE(RunUntil([&] { return !ref; }, 40.f));
    EXPECT_EQ(payments, std::vector<int>{50});
}

TEST_F(CustomerRules, ACustomerWhoFindsNoPlaceLeavesInsteadOfStandingAtTheDoor) {
    // Two customers in one frame and only the places that are bought: the extra ones find none.
    std::vector<Engine::Ref<Customer>> customers;
    size_t bought = 0;
    for (auto* place : queue->QueueSlots()) bought += place->SlotData()->isPurchased ? 1 : 0;
    for (size_t i = 0; i < bought + 1; ++i) customers.emplace_back(MakeCustomer(ECustomerType::Common, ENeedType::Pee));
    Frames(2);
    EXPECT_FALSE(customers.back());
    for (size_t i = 0; i < bought; ++i) EXPECT_TRUE(customers[i]) << i;
}

TEST_F(CustomerRules, TheJokerTakesAWaitingCustomerOutWithoutPayOrMiss) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10.f));
    auto* place = queue->QueueSlots().front();
    ASSERT_EQ(place->Customer(), c);
    c->EnableJokerInteraction();
    EXPECT_EQ(c->CurrentState(), State::JokerInteracting);
    EXPECT_EQ(place->Customer(), nullptr); // the place is free at once
    EXPECT_FALSE(c->IsWaitingInQueue().Value());
    Engine::Ref<Customer> ref(c);
    ASSERT_TRUE(RunUntil([&] { return !ref; }, 60.f));
    EXPECT_TRUE(payments.empty());
    EXPECT_TRUE(missed.empty());
    EXPECT_TRUE(dirtRequests.empty());
}

TEST_F(CustomerRules, OnlyTheJokerSeesAWaitingCustomerAndAVipIsNotHis) {
    using SlotsTest::FakeActor;
    using Model::Abstract::EActorKind;
    FakeActor joker(EActorKind::Joker), cleaner(EActorKind::Cleaner), paper(EActorKind::Paper),
        customer(EActorKind::Customer);
    Customer* common = MakeCustomer(ECustomerType::Common, ENeedType::Poo);
    Customer* vip = MakeCustomer(ECustomerType::Vip, ENeedType::Pee);
    // Not yet waiting: nobody sees them.
    EXPECT_FALSE(common->IsVisibleToActor(&joker));
    ASSERT_TRUE(RunUntilState(common, State::Waiting, 10.f));
    ASSERT_TRUE(RunUntilState(vip, State::Waiting, 10.f));
    struct Case {
        const Model::Abstract::IActor* actor;
        bool visible;
        bool commonAllowed;
        bool vipAllowed;
    };
    const Case cases[] = {
        {&joker, true, true, false},
        {&cleaner, false, false, false},
        {&paper, false, false, false}, // nobody asked for paper
        {&customer, false, false, false},
        {nullptr, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.actor ? Model::Abstract::ToString(k.actor->ActorKind()) : "no actor");
        EXPECT_EQ(common->IsVisibleToActor(k.actor), k.visible);
        EXPECT_EQ(vip->IsVisibleToActor(k.actor), k.visible);
        EXPECT_EQ(common->InteractionWithActorAllowed(k.actor), k.commonAllowed);
        EXPECT_EQ(vip->InteractionWithActorAllowed(k.actor), k.vipAllowed);
    }
    common->AskForToiletPaper();
    EXPECT_TRUE(common->InteractionWithActorAllowed(&paper));
}

TEST_F(CustomerRules, ACustomerWithoutAMoverIsReportedAndNeverTakesAPlace) {
    auto* go = Engine::GameObject::Create("No Mover");
    go->SetActive(false);
    go->AddComponent<Engine::NavMeshAgent>();
    auto* c = go->AddComponent<Customer>();
    container->Inject(*go);
    c->Initialize();
    Engine::ScopedLogCapture log;
    go->SetActive(true);
    Frames(3);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Customer needs a CustomerMovement"));
    EXPECT_EQ(c->CurrentState(), State::Initial);
    for (auto* place : queue->QueueSlots()) EXPECT_NE(place->Customer(), c);
}

TEST_F(CustomerRules, ATemplateListingTheMoverAfterTheCustomerIsReported) {
    auto* go = Engine::GameObject::Create("Backwards");
    go->SetActive(false);
    go->AddComponent<Engine::NavMeshAgent>();
    go->AddComponent<Customer>();
    go->AddComponent<Model::Actors::CustomerMovement>();
    Engine::ScopedLogCapture log;
    go->SetActive(true);
    EXPECT_EQ(log->Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"[Customer] CustomerMovement must be listed before Customer on 'Backwards'"});
}

} // namespace
} // namespace CustomerTest
