// The paper carrier on a real level, driven by presses: bought, selected, sent to a waiting
// customer who asked for paper, walking there, handing it over, walking back, resting and waiting
// to be sent again; the customer tips when it pays. A trip ends early when the customer stops
// waiting first.
#include "Fixtures/StaffLevel.h"

namespace StaffTest {
namespace {

using State = ServingStaff::State;
using CState = Customer::State;

class PaperCarrying : public StaffLevel {};

TEST_F(PaperCarrying, TheCarrierBringsPaperToANeedyCustomerWhoThenTipsHalfTheRewardOnPaying) {
    ASSERT_TRUE(StartStaff());
    Pay(kStaffPrice);
    ListenForRequestsAndPayments();
    Customer* customer = NextWaiting(ENeedType::Poo);
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(OnScreen(Middle(paper)) && OnScreen(Middle(customer)));
    // Not bought yet, the carrier still lets the level's first request through.
    EXPECT_TRUE(customer->NeedPaper().Value());

    Press(paper);
    EXPECT_TRUE(paper->IsPurchased().Value());
    EXPECT_EQ(Balance(), 45);
    EXPECT_TRUE(paper->IsSelected().Value());
    Press(customer);
    EXPECT_EQ(paper->CurrentState(), State::Walking);
    EXPECT_FALSE(paper->IsSelected().Value());
    EXPECT_FALSE(customer->IsSelected().Value());

    // The paper changes hands on arrival; the hand-over shows on the carrier's timer.
    ASSERT_TRUE(
        UpdateUntil([&] { return paper->CurrentState() == State::Interacting; }, 5 * kFramesPerSecond));
    EXPECT_FALSE(customer->NeedPaper().Value());
    EXPECT_TRUE(customer->ReceivedPaper());
    EXPECT_EQ(customer->CurrentState(), CState::Waiting);
    EXPECT_TRUE(paper->IsInteracting().Value());
    ASSERT_TRUE(UpdateUntil([&] { return paper->CurrentState() == State::Resting; }, 5 * kFramesPerSecond));
    EXPECT_FALSE(paper->IsInteracting().Value());
    EXPECT_FALSE(paper->CanSelect());
    ASSERT_TRUE(UntilSelectable(paper, static_cast<int>(Paper::kRestTime * kFramesPerSecond) + 2));

    Press(customer);
    Press(ToiletNamed("Toilet A"));
    ASSERT_EQ(customer->CurrentState(), CState::WalkingToInteractable);
    ASSERT_TRUE(UpdateUntil([&] { return !payments.empty(); }, 30 * kFramesPerSecond));
    EXPECT_EQ(payments, (std::vector<int32_t>{50 + 25}));
    EXPECT_EQ(paperRequests, (std::vector<Customer*>{customer}));
    Press(paper);
    EXPECT_TRUE(paper->IsSelected().Value());
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

// The tip is half the base reward, scaled by the income multiplier like the payment and truncated.
TEST_F(PaperCarrying, TheTipFollowsTheIncomeMultiplierAndIsTruncated) {
    ASSERT_TRUE(StartStaff());
    ListenForRequestsAndPayments();
    levelSave->paperData->isPurchased = true;
    Customer* customer = NextWaiting(ENeedType::Poo);
    ASSERT_TRUE(customer && customer->NeedPaper().Value());
    customer->ReceiveToiletPaper();
    multiplier->currencyIncomeMultiplier(1.5f);
    customer->AppointToInteractable(ToiletNamed("Toilet A"));
    ASSERT_TRUE(UpdateUntil([&] { return !payments.empty(); }, 30 * kFramesPerSecond));
    EXPECT_EQ(payments, (std::vector<int32_t>{75 + 37}));
}

TEST_F(PaperCarrying, ACustomerThatStopsWaitingWhileTheCarrierIsOnItsWaySendsItBackWithThePaper) {
    enum class Meanwhile { SentToAToilet, GivesUp };
    for (Meanwhile meanwhile : {Meanwhile::SentToAToilet, Meanwhile::GivesUp}) {
        SCOPED_TRACE(meanwhile == Meanwhile::SentToAToilet ? "sent to a toilet" : "gives up");
        ASSERT_TRUE(RestartStaff());
        ListenForRequestsAndPayments();
        paper->Purchase();
        ASSERT_TRUE(UntilSelectable(paper, 2 * kFramesPerSecond));
        Customer* customer = NextWaiting(ENeedType::Poo);
        ASSERT_TRUE(customer && customer->NeedPaper().Value());
        Press(paper);
        Press(customer);
        ASSERT_EQ(paper->CurrentState(), State::Walking);
        Tick(2);
        if (meanwhile == Meanwhile::SentToAToilet) {
            Press(customer);
            Press(ToiletNamed("Toilet A"));
            EXPECT_EQ(customer->CurrentState(), CState::WalkingToInteractable);
        } else {
            customer->MissInteraction();
        }
        bool handedOver = false;
        EXPECT_TRUE(UpdateUntil(
            [&] {
                handedOver = handedOver || paper->CurrentState() == State::Interacting;
                return paper->CanSelect();
            },
            5 * kFramesPerSecond));
        EXPECT_FALSE(handedOver);
        EXPECT_FALSE(customer->ReceivedPaper());
        if (meanwhile == Meanwhile::SentToAToilet) {
            ASSERT_TRUE(UpdateUntil([&] { return !payments.empty(); }, 30 * kFramesPerSecond));
            EXPECT_EQ(payments, (std::vector<int32_t>{50}));
        }
    }
}

} // namespace
} // namespace StaffTest
