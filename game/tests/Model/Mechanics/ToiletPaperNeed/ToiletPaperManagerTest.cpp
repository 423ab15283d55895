// The paper road on a real level: a Poo customer asks once, when it starts to wait; the manager
// grants by the carrier's record and never during a boost; only a waiting customer who needs paper
// is seen by the carrier.
#include "Fixtures/StaffLevel.h"

#include "Events/Boosters.h"
#include "Model/Mechanics/ToiletPaperNeed/ToiletPaperManager.h"

namespace StaffTest {
namespace {

class PaperRoad : public StaffLevel {};

TEST_F(PaperRoad, OnlyAPooCustomerAsksForPaperAndOnlyOnceWhenItStartsToWait) {
    ASSERT_TRUE(StartStaff());
    levelSave->paperData->isPurchased = true;
    ListenForRequestsAndPayments();
    Customer* pee = NextWaiting(ENeedType::Pee);
    Customer* vomit = NextWaiting(ENeedType::Vomit);
    Customer* poo = NextWaiting(ENeedType::Poo);
    ASSERT_TRUE(pee && vomit && poo);
    EXPECT_EQ(paperRequests, (std::vector<Customer*>{poo}));
    EXPECT_TRUE(poo->NeedPaper().Value());
    EXPECT_FALSE(pee->NeedPaper().Value());
    Tick(kFramesPerSecond);
    poo->AppointToInteractable(ToiletNamed("Toilet A"));
    Tick(kFramesPerSecond);
    EXPECT_EQ(paperRequests.size(), 1u);
    // Asked for another need, the manager refuses.
    broker->Publish(Events::ToiletPaper::PaperRequestEvent{vomit});
    EXPECT_FALSE(vomit->NeedPaper().Value());
}

TEST_F(PaperRoad, RequestsAreGrantedByTheCarriersRecordWithOneBeforeItIsBought) {
    struct Case {
        const char* name;
        bool unlocked, purchased;
        std::vector<bool> granted; // for three Poo customers in turn
    };
    const Case cases[] = {
        {"locked", false, false, {false, false, false}},
        {"unlocked, not bought", true, false, {true, false, false}},
        {"bought", true, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RestartStaff());
        levelSave->paperData->isUnlocked = c.unlocked;
        levelSave->paperData->isPurchased = c.purchased;
        std::vector<bool> granted;
        for (int i = 0; i < 3; ++i) {
            Customer* customer = NextWaiting(ENeedType::Poo);
            ASSERT_NE(customer, nullptr);
            granted.push_back(customer->NeedPaper().Value());
        }
        EXPECT_EQ(granted, c.granted);
    }
    // The single allowance starts over with the level.
    ASSERT_TRUE(RestartStaff());
    levelSave->paperData->isPurchased = false;
    Customer* afterReload = NextWaiting(ENeedType::Poo);
    ASSERT_NE(afterReload, nullptr);
    EXPECT_TRUE(afterReload->NeedPaper().Value());
}

TEST_F(PaperRoad, NoCustomerComesToNeedPaperDuringABoost) {
    ASSERT_TRUE(StartStaff());
    levelSave->paperData->isPurchased = true;
    auto* manager =
        Engine::Runtime::FindObjectOfType<Model::Mechanics::ToiletPaperNeed::ToiletPaperManager>();
    ASSERT_NE(manager, nullptr);
    broker->Publish(Events::Boosters::BoosterActivatedEvent{});
    EXPECT_FALSE(manager->PaperEnabled());
    Customer* during = NextWaiting(ENeedType::Poo);
    ASSERT_NE(during, nullptr);
    EXPECT_FALSE(during->NeedPaper().Value());
    broker->Publish(Events::Boosters::BoosterDeactivatedEvent{});
    Customer* after = NextWaiting(ENeedType::Poo);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->NeedPaper().Value());
    // The request made during the boost is not kept for later.
    EXPECT_FALSE(during->NeedPaper().Value());
}

// The carrier sees a customer only while it waits and needs paper; the joker sees every waiting one.
TEST_F(PaperRoad, OnlyAWaitingCustomerWhoNeedsPaperIsSeenByTheCarrier) {
    ASSERT_TRUE(StartStaff());
    levelSave->paperData->isPurchased = true;
    ASSERT_TRUE(UntilSelectable(paper, 2 * kFramesPerSecond));
    Customer* needy = NextWaiting(ENeedType::Poo);
    Customer* other = NextWaiting(ENeedType::Pee);
    ASSERT_TRUE(needy && other);
    EXPECT_TRUE(needy->IsVisibleToActor(paper));
    EXPECT_TRUE(needy->InteractionWithActorAllowed(paper));
    EXPECT_FALSE(other->IsVisibleToActor(paper));
    EXPECT_FALSE(other->InteractionWithActorAllowed(paper));
    EXPECT_TRUE(other->IsVisibleToActor(joker));

    // Pressed with the carrier selected, a customer without need is dropped silently.
    Press(paper);
    Press(other);
    EXPECT_EQ(paper->CurrentState(), ServingStaff::State::Waiting);
    EXPECT_TRUE(paper->IsSelected().Value());
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));

    needy->AppointToInteractable(ToiletNamed("Toilet A"));
    EXPECT_TRUE(needy->NeedPaper().Value());
    EXPECT_FALSE(needy->IsVisibleToActor(paper));
}

} // namespace
} // namespace StaffTest
