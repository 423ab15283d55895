// The joker on a real level, driven by presses: bought, selected, sent to a waiting customer,
// walking there, performing while the customer runs off unpaid, walking back, resting and
// waiting to be sent again; and the trips that end because the customer stopped waiting.
#include "Fixtures/StaffLevel.h"

#include "Events/CustomerCycle.h"

#include <vector>

namespace StaffTest {
namespace {

using State = ServingStaff::State;
using CState = Customer::State;

class Joking : public StaffLevel {};

TEST_F(Joking, ABoughtJokerSendsAWaitingCustomerOffUnpaidThenRestsAndIsSelectableAgain) {
    ASSERT_TRUE(StartStaff());
    ListenForRequestsAndPayments();
    std::vector<Customer*> taken;
    listening->Add(broker->Receive<Events::CustomerCycle::CustomerTakenByJokerEvent>().Subscribe(
        [&](const auto& e) { taken.push_back(e.Customer); }));
    Customer* customer = NextWaiting(ENeedType::Pee);
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(OnScreen(Middle(joker)) && OnScreen(Middle(customer)));

    Press(joker);
    EXPECT_TRUE(joker->IsPurchased().Value());
    EXPECT_EQ(Balance(), 45 - kStaffPrice);
    EXPECT_TRUE(joker->IsSelected().Value());

    Press(customer);
    EXPECT_EQ(joker->CurrentState(), State::Walking);
    EXPECT_FALSE(joker->IsSelected().Value());
    EXPECT_FALSE(customer->IsSelected().Value());
    EXPECT_TRUE(joker->IsRightSelection().Value());
    EXPECT_TRUE(customer->IsRightSelection().Value());
    EXPECT_EQ(selection->SelectedActor(), nullptr);

    ASSERT_TRUE(
        UpdateUntil([&] { return joker->CurrentState() == State::Interacting; }, 5 * kFramesPerSecond));
    EXPECT_LE(HorizontalDistance(joker->transform().Position(), customer->transform().Position()),
              ServingStaff::kServingDistance + 0.2f);
    EXPECT_EQ(customer->CurrentState(), CState::JokerInteracting);
    EXPECT_EQ(taken, std::vector<Customer*>{customer}) << "told once, as the performance starts";
    EXPECT_EQ(queue->QueueSlots()[0]->Customer(), nullptr);
    EXPECT_TRUE(joker->IsInteracting().Value());

    // Five seconds of performance, then back to its place and eight seconds of rest.
    ASSERT_TRUE(UpdateUntil([&] { return joker->CurrentState() == State::Walking; }, 6 * kFramesPerSecond));
    EXPECT_FLOAT_EQ(joker->InteractingTimer().Value(), Joker::kJokerInteractionTime);
    ASSERT_TRUE(UpdateUntil([&] { return joker->CurrentState() == State::Resting; }, 5 * kFramesPerSecond));
    EXPECT_LE(HorizontalDistance(joker->transform().Position(), {-5.f, 0.f, -8.5f}), Joker::kArrivalDistance);
    Tick(static_cast<int>(Joker::kRestTime) * kFramesPerSecond - 2);
    EXPECT_FALSE(joker->CanSelect());
    ASSERT_TRUE(UntilSelectable(joker, 4));

    ASSERT_TRUE(UpdateUntil([&] { return Customers().empty(); }, 20 * kFramesPerSecond));
    EXPECT_TRUE(payments.empty());
    Press(joker);
    EXPECT_TRUE(joker->IsSelected().Value());
    EXPECT_EQ(Balance(), 45 - kStaffPrice);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

// The customer is sent to a toilet, or gives up, before the joker reaches it: the joker turns back
// without performing or resting and can be sent again; the customer goes its own way.
TEST_F(Joking, ACustomerThatStopsWaitingWhileTheJokerIsOnItsWaySendsItBack) {
    enum class Meanwhile { SentToAToilet, GivesUp };
    for (Meanwhile meanwhile : {Meanwhile::SentToAToilet, Meanwhile::GivesUp}) {
        SCOPED_TRACE(meanwhile == Meanwhile::SentToAToilet ? "sent to a toilet" : "gives up");
        ASSERT_TRUE(RestartStaff());
        joker->Purchase();
        ASSERT_TRUE(UntilSelectable(joker, 2 * kFramesPerSecond));
        Customer* customer = NextWaiting(ENeedType::Pee);
        ASSERT_NE(customer, nullptr);
        Press(joker);
        Press(customer);
        ASSERT_EQ(joker->CurrentState(), State::Walking);
        Tick(2);
        if (meanwhile == Meanwhile::SentToAToilet) {
            Press(customer);
            Press(ToiletNamed("Toilet A"));
            EXPECT_EQ(customer->CurrentState(), CState::WalkingToInteractable);
        } else {
            customer->MissInteraction();
            EXPECT_EQ(customer->CurrentState(), CState::RunAway);
        }
        bool performed = false;
        EXPECT_TRUE(UpdateUntil(
            [&] {
                performed = performed || joker->CurrentState() == State::Interacting ||
                            joker->CurrentState() == State::Resting;
                return joker->CanSelect();
            },
            5 * kFramesPerSecond));
        EXPECT_FALSE(performed);
        EXPECT_NE(customer->CurrentState(), CState::JokerInteracting);
        EXPECT_LE(HorizontalDistance(joker->transform().Position(), {-5.f, 0.f, -8.5f}),
                  Joker::kArrivalDistance);
    }
}

TEST_F(Joking, AVipPressedWithTheJokerSelectedTakesTheVipRoadAndTheJokerStaysHome) {
    ASSERT_TRUE(StartStaff());
    joker->Purchase();
    ASSERT_TRUE(UntilSelectable(joker, 2 * kFramesPerSecond));
    Customer* vip = NextWaiting(ENeedType::Pee, ECustomerType::Vip);
    ASSERT_NE(vip, nullptr);
    Press(joker);
    Press(vip);
    EXPECT_EQ(vip->CurrentState(), CState::WalkingToInteractable);
    EXPECT_FALSE(joker->IsSelected().Value());
    EXPECT_EQ(joker->CurrentState(), State::Waiting);
    // Asked directly, the joker refuses a Vip.
    Customer* another = NextWaiting(ENeedType::Pee, ECustomerType::Vip);
    ASSERT_NE(another, nullptr);
    joker->AppointToInteractable(another);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Interaction not allowed"));
    EXPECT_EQ(joker->CurrentState(), State::Waiting);
}

// Bought in an earlier visit, the joker waits a second into the level before it may be selected.
TEST_F(Joking, ABoughtJokerIsKeptInTheLevelSaveAndSelectableOneSecondIntoTheLevel) {
    ASSERT_TRUE(StartStaff());
    Press(joker);
    ASSERT_TRUE(joker->IsPurchased().Value());
    ASSERT_TRUE(RestartStaff());
    EXPECT_TRUE(joker->IsPurchased().Value());
    EXPECT_EQ(Balance(), 45 - kStaffPrice);
    EXPECT_EQ(joker->JokerData(), levelSave->jokerData);
    EXPECT_FALSE(joker->CanSelect());
    EXPECT_EQ(joker->CurrentState(), State::Initial);
    Tick(kFramesPerSecond - 3);
    EXPECT_FALSE(joker->CanSelect());
    EXPECT_TRUE(UntilSelectable(joker, 4));
    // The paper carrier was never bought: it waits from its first frame, but may not be selected.
    EXPECT_EQ(paper->CurrentState(), State::Waiting);
    EXPECT_FALSE(paper->CanSelect());
}

} // namespace
} // namespace StaffTest
