// The cleaner on a real level, driven by presses: bought, selected, sent to a dirty place, walking,
// cleaning, walking back and waiting to be sent again; the places it is refused, and the trips
// that end early. With the real cleaner the dirt rules run end to end.
#include "Fixtures/StaffLevel.h"

#include "Model/Mechanics/Dirtyness/DirtynessManager.h"

#include <engine/content/Json.h>

namespace StaffTest {
namespace {

using State = Cleaner::State;

class Cleaning : public StaffLevel {};

TEST_F(Cleaning, ABoughtCleanerCleansADirtyToiletAndComesBackToBeSentAgain) {
    ASSERT_TRUE(StartStaff());
    Toilet* toilet = ToiletNamed("Toilet A");
    ASSERT_TRUE(OnScreen(Middle(cleaner)) && OnScreen(Middle(toilet)));
    EXPECT_EQ(cleaner->CurrentState(), State::Waiting);
    EXPECT_EQ(cleaner->CleanerState().Value(), State::Initial);

    // One press buys it and selects it.
    Press(cleaner);
    EXPECT_TRUE(cleaner->IsPurchased().Value());
    EXPECT_TRUE(levelSave->cleanerData->isPurchased);
    EXPECT_EQ(Balance(), 45 - kStaffPrice);
    EXPECT_TRUE(cleaner->IsSelected().Value());

    toilet->MakeDirty();
    Press(toilet);
    EXPECT_EQ(cleaner->CurrentState(), State::Walking);
    EXPECT_EQ(cleaner->CleanerState().Value(), State::Walking);
    EXPECT_FALSE(cleaner->IsSelected().Value());
    EXPECT_FALSE(toilet->IsSelected().Value());
    EXPECT_TRUE(cleaner->IsRightSelection().Value());
    EXPECT_TRUE(toilet->IsRightSelection().Value());
    EXPECT_EQ(selection->SelectedActor(), nullptr);

    // Pressing it on the way changes nothing.
    Tick(10);
    Press(cleaner);
    EXPECT_FALSE(cleaner->IsSelected().Value());
    EXPECT_EQ(Balance(), 45 - kStaffPrice);

    ASSERT_TRUE(
        UpdateUntil([&] { return cleaner->CurrentState() == State::Interacting; }, 10 * kFramesPerSecond));
    EXPECT_LE(HorizontalDistance(cleaner->transform().Position(), toilet->Position()),
              Cleaner::kArrivalDistance);
    EXPECT_TRUE(cleaner->IsInteracting().Value());
    EXPECT_TRUE(toilet->IsDirty().Value());

    // Five seconds of cleaning; the timer may pass 5 by less than a frame, is then set to exactly
    // 5 and shows full for one frame before the place is clean.
    int frames = 0;
    while (cleaner->InteractingTimer().Value() < Cleaner::kCleaningTime && frames < 10 * kFramesPerSecond) {
        Tick(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 5 * kFramesPerSecond, 1);
    EXPECT_LT(cleaner->InteractingTimer().Value(), Cleaner::kCleaningTime + 1.f / kFramesPerSecond);
    Tick(1);
    EXPECT_EQ(cleaner->InteractingTimer().Value(), Cleaner::kCleaningTime);
    EXPECT_TRUE(cleaner->IsInteracting().Value());
    EXPECT_TRUE(toilet->IsDirty().Value());
    Tick(1);
    EXPECT_FALSE(toilet->IsDirty().Value());
    EXPECT_FALSE(cleaner->IsInteracting().Value());
    EXPECT_EQ(cleaner->CurrentState(), State::Walking);

    ASSERT_TRUE(UntilSelectable(cleaner, 10 * kFramesPerSecond));
    EXPECT_EQ(cleaner->CleanerState().Value(), State::Waiting);
    EXPECT_LE(HorizontalDistance(cleaner->transform().Position(), {6.f, 0.f, 0.f}),
              Cleaner::kArrivalDistance);
    Press(cleaner);
    EXPECT_TRUE(cleaner->IsSelected().Value());
    EXPECT_EQ(Balance(), 45 - kStaffPrice);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

TEST_F(Cleaning, ACleanToiletIsRefusedAndTheCleanerStaysSelected) {
    ASSERT_TRUE(StartStaff());
    cleaner->Purchase();
    Toilet* toilet = ToiletNamed("Toilet B");
    Press(cleaner);
    Press(toilet);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Interaction not allowed"));
    EXPECT_FALSE(cleaner->IsRightSelection().Value());
    EXPECT_FALSE(toilet->IsRightSelection().Value());
    EXPECT_FALSE(toilet->IsSelected().Value());
    EXPECT_TRUE(cleaner->IsSelected().Value());
    EXPECT_EQ(cleaner->CurrentState(), State::Waiting);
}

TEST_F(Cleaning, APlaceCleanedWhileTheCleanerIsOnItsWayTurnsItBackWithoutCleaning) {
    ASSERT_TRUE(StartStaff());
    cleaner->Purchase();
    Toilet* toilet = ToiletNamed("Toilet A");
    toilet->MakeDirty();
    Press(cleaner);
    Press(toilet);
    ASSERT_EQ(cleaner->CurrentState(), State::Walking);
    Tick(20);
    toilet->MakeClean();
    bool cleaned = false;
    EXPECT_TRUE(UpdateUntil(
        [&] {
            cleaned = cleaned || cleaner->CurrentState() == State::Interacting;
            return cleaner->CanSelect();
        },
        10 * kFramesPerSecond));
    EXPECT_FALSE(cleaned);
    EXPECT_FALSE(cleaner->IsInteracting().Value());
    EXPECT_LE(HorizontalDistance(cleaner->transform().Position(), {6.f, 0.f, 0.f}),
              Cleaner::kArrivalDistance);
}

// A place off the walkable floor must not keep the cleaner walking for ever.
TEST_F(Cleaning, APlaceOffTheFloorIsGivenUpWithAWarningAndTheCleanerWaitsAgain) {
    ASSERT_TRUE(StartStaff());
    cleaner->Purchase();
    Toilet* toilet = ToiletNamed("Toilet A");
    toilet->transform().Position({30.f, 0.f, 30.f});
    toilet->MakeDirty();
    cleaner->AppointToInteractable(toilet);
    EXPECT_TRUE(UntilSelectable(cleaner, 5 * kFramesPerSecond));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "cannot reach the place it was sent to"));
    EXPECT_TRUE(toilet->IsDirty().Value());
}

// A cleaner standing on its place when sent cleans at once; a queue place loses its dirt.
TEST_F(Cleaning, ADirtyQueuePlaceUnderTheCleanerIsCleanedFromTheSameFrame) {
    ASSERT_TRUE(StartStaff());
    cleaner->Purchase();
    auto* place = queue->QueueSlots()[0];
    Customer* customer = NextWaiting(ENeedType::Vomit);
    ASSERT_NE(customer, nullptr);
    place->MakeDirty();
    ASSERT_NE(place->Dirt(), nullptr);
    customer->MissInteraction();
    cleaner->transform().Position(place->Position());
    cleaner->AppointToInteractable(place);
    EXPECT_EQ(cleaner->CurrentState(), State::Interacting);
    EXPECT_TRUE(UpdateUntil([&] { return !place->IsDirty().Value(); }, 6 * kFramesPerSecond));
    Tick(1);
    EXPECT_EQ(place->Dirt(), nullptr);
    EXPECT_TRUE(UntilSelectable(cleaner, 10 * kFramesPerSecond));
}

// Before the cleaner is bought only the first abandoned place gets dirty; once it is bought
// every one does, and the cleaner sent there by presses makes it usable again.
TEST_F(Cleaning, TheDirtRulesFollowTheRealCleanersRecord) {
    Patch("settings/Level.json", {{"CommonCustomerWaitingTime", 1}});
    ASSERT_TRUE(StartStaff());
    auto& places = queue->QueueSlots();
    Customer* first = NextWaiting(ENeedType::Pee);
    Customer* second = NextWaiting(ENeedType::Poo);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(UpdateUntil([&] { return Customers().empty(); }, 20 * kFramesPerSecond));
    EXPECT_TRUE(places[0]->IsDirty().Value());
    EXPECT_FALSE(places[1]->IsDirty().Value());

    Press(cleaner);
    ASSERT_TRUE(cleaner->IsPurchased().Value());
    Press(places[0]);
    ASSERT_EQ(cleaner->CurrentState(), State::Walking);
    ASSERT_TRUE(UpdateUntil([&] { return !places[0]->IsDirty().Value(); }, 20 * kFramesPerSecond));
    EXPECT_TRUE(places[0]->IsUsable());

    // Bought: the next place given up gets dirty too.
    Customer* third = NextWaiting(ENeedType::Vomit);
    ASSERT_NE(third, nullptr);
    Model::Slots::QueueSlot* itsPlace = dynamic_cast<Model::Slots::QueueSlot*>(third->CurrentSlot());
    ASSERT_NE(itsPlace, nullptr);
    ASSERT_TRUE(UpdateUntil([&] { return itsPlace->IsDirty().Value(); }, 5 * kFramesPerSecond));
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

} // namespace
} // namespace StaffTest
