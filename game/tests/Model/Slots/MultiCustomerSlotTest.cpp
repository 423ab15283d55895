// The exit and the run-away point: slots that take every customer and keep none.
#include "Fixtures/SlotsFixture.h"

#include "Model/Slots/MultiCustomerSlot.h"

#include <vector>

using namespace SlotsTest;
using Model::Slots::MultiCustomerSlot;

namespace {

using CustomerSlots = SlotsFixture;

// Checks slots that accept any number of customers but record no occupant. PlaceCustomer passes
// its argument on as given, even null, and AcceptCustomer sets only the customer's CurrentSlot().
TEST_F(CustomerSlots, PlacingTellsAboutTheArgumentOfAMultiSlot) {
    Customer* other = MakeCustomer();
    auto* multi = MakeSlot<MultiCustomerSlot>("Exit");
    Journal(*multi);
    multi->PlaceCustomer(other); // never accepted there
    multi->PlaceCustomer(nullptr);
    EXPECT_EQ(calls, (std::vector<Call>{{"placed", other}, {"placed", nullptr}}));
}

TEST_F(CustomerSlots, AMultiSlotTakesEveryoneWithoutRecordingThemAndFreesNobody) {
    auto* exit = MakeSlot<MultiCustomerSlot>("Exit");
    Customer* a = MakeCustomer();
    Customer* b = MakeCustomer();
    Journal(*exit);

    EXPECT_TRUE(exit->CanAccept(a));
    exit->AcceptCustomer(a);
    EXPECT_TRUE(exit->CanAccept(b));
    exit->AcceptCustomer(b);

    EXPECT_EQ(exit->Customer(), nullptr);
    EXPECT_EQ(a->CurrentSlot(), exit);
    EXPECT_EQ(b->CurrentSlot(), exit);

    // With no occupant recorded there is nobody to free: the customer keeps pointing at the exit,
    // and no third call joins the list compared below.
    exit->FreeCustomer(a);
    EXPECT_EQ(a->CurrentSlot(), exit);
    EXPECT_EQ(calls, (std::vector<Call>{{"accepted", a}, {"accepted", b}}));
}

} // namespace
