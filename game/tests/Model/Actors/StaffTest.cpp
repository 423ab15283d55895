// What every staff member shares, on a real level through presses: a purchase is made once, only
// a bought member may be selected, and a locked one can be neither bought nor selected.
#include "Fixtures/StaffLevel.h"

namespace StaffTest {
namespace {

class Staffing : public StaffLevel {
protected:
    std::vector<Model::Actors::Staff*> Everyone() const { return {cleaner, joker, paper}; }
};

TEST_F(Staffing, ASecondPurchaseOfABoughtMemberCostsNothingAndChangesNothing) {
    ASSERT_TRUE(StartStaff());
    for (Model::Actors::Staff* staff : Everyone()) {
        SCOPED_TRACE(staff->gameObject().Name());
        Pay(kStaffPrice);
        const int32_t before = Balance();
        Press(&staff->gameObject());
        ASSERT_TRUE(staff->IsPurchased().Value());
        EXPECT_EQ(Balance(), before - kStaffPrice);
        ASSERT_TRUE(UntilSelectable(staff, 2 * kFramesPerSecond));
        // Unselect, then press again: a bought member is selected, never bought twice.
        if (staff->IsSelected().Value()) Press(&staff->gameObject());
        Press(&staff->gameObject());
        staff->Purchase();
        EXPECT_FALSE(staff->CanPurchase());
        EXPECT_EQ(Balance(), before - kStaffPrice);
        EXPECT_TRUE(staff->IsPurchased().Value());
        EXPECT_TRUE(staff->IsSelected().Value());
        staff->UnSelect();
    }
}

TEST_F(Staffing, AMemberThatIsNotBoughtCannotBeSelectedAndTheHeldSelectionStays) {
    ASSERT_TRUE(StartStaff());
    // Too poor to buy anyone.
    broker->Publish(Events::Economics::SpendCurrencyEvent{40});
    Customer* customer = NextWaiting(ENeedType::Pee);
    ASSERT_NE(customer, nullptr);
    Press(customer);
    ASSERT_TRUE(customer->IsSelected().Value());
    for (Model::Actors::Staff* staff : Everyone()) {
        SCOPED_TRACE(staff->gameObject().Name());
        EXPECT_TRUE(staff->CanBeSelected());
        Press(&staff->gameObject());
        EXPECT_FALSE(staff->IsPurchased().Value());
        EXPECT_FALSE(staff->IsSelected().Value());
        EXPECT_TRUE(customer->IsSelected().Value());
        EXPECT_EQ(selection->SelectedActor(), customer);
    }
}

TEST_F(Staffing, ALockedMemberIsNeitherBoughtNorSelectedAndUnlockingOpensItForSale) {
    ASSERT_TRUE(StartStaff());
    cleaner->IsUnlocked().Value(false);
    EXPECT_FALSE(levelSave->cleanerData->isUnlocked);
    Press(cleaner);
    EXPECT_FALSE(cleaner->IsPurchased().Value());
    EXPECT_FALSE(cleaner->IsSelected().Value());
    EXPECT_EQ(Balance(), 45);
    cleaner->Unlock();
    EXPECT_TRUE(levelSave->cleanerData->isUnlocked);
    Press(cleaner);
    EXPECT_TRUE(cleaner->IsPurchased().Value());
    EXPECT_TRUE(cleaner->IsSelected().Value());
}

} // namespace
} // namespace StaffTest
