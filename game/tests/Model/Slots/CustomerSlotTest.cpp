// Occupancy, callbacks and the purchase flags of single-customer slots.
#include "Fixtures/SlotsFixture.h"

#include "Events/Slots.h"
#include "Model/Slots/CustomerSlot.h"

#include <string>
#include <vector>

using namespace SlotsTest;
using Model::Slots::CustomerSlot;

namespace {

using CustomerSlots = SlotsFixture;

// Exercises a slot that holds at most one customer, from accepting and refusing through freeing
// and placing to unlocking and purchase. The occupancy tests check both sides of the relation, the
// slot's Customer() and the customer's CurrentSlot(), and watch the callbacks either through
// Journal, which fills the `calls` list, or through a listener of their own. The purchase tests
// look at the CustomerSlotData record and at the two observable flags that write into it. The last
// two load a pair of slots in which buying the first unlocks the second.
TEST_F(CustomerSlots, AcceptingTakesTheCustomerAndRunsEveryListenerInOrder) {
    auto* slot = MakeSlot<CustomerSlot>("Slot");
    Customer* customer = MakeCustomer();
    std::vector<std::string> order;
    Listen(slot->OnCustomerAccepted(), [&](Customer* c) {
        // Both sides of the relation are set before anyone is told.
        EXPECT_EQ(slot->Customer(), c);
        EXPECT_EQ(c->CurrentSlot(), slot);
        order.push_back("first");
    });
    Listen(slot->OnCustomerAccepted(), [&](Customer*) { order.push_back("second"); });

    EXPECT_TRUE(slot->CanAccept(customer));
    slot->AcceptCustomer(customer);

    EXPECT_EQ(slot->Customer(), customer);
    EXPECT_EQ(customer->CurrentSlot(), slot);
    // A newcomer with no slot of its own is asked about, so the refusal can only come from the
    // slot being taken.
    EXPECT_FALSE(slot->CanAccept(MakeCustomer()));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CustomerSlots, AnOccupiedSlotIgnoresASecondCustomer) {
    auto* slot = MakeSlot<CustomerSlot>("Slot");
    auto* elsewhere = MakeSlot<CustomerSlot>("Elsewhere");
    Customer* first = MakeCustomer();
    Customer* second = MakeCustomer();
    slot->AcceptCustomer(first);
    // The second customer already stands somewhere, so a wrongly accepted one would show twice: as
    // a changed occupant here and as a CurrentSlot() that left `elsewhere`.
    elsewhere->AcceptCustomer(second);
    // Attached after both accepts, so an empty list at the end means that the refused call told
    // nobody.
    Journal(*slot);

    slot->AcceptCustomer(second);

    EXPECT_EQ(slot->Customer(), first);
    EXPECT_EQ(first->CurrentSlot(), slot);
    EXPECT_EQ(second->CurrentSlot(), elsewhere);
    EXPECT_EQ(elsewhere->Customer(), second);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CustomerSlots, OnlyTheOccupantCanFreeTheSlot) {
    auto* slot = MakeSlot<CustomerSlot>("Slot");
    auto* elsewhere = MakeSlot<CustomerSlot>("Elsewhere");
    Customer* occupant = MakeCustomer();
    Customer* stranger = MakeCustomer();
    slot->AcceptCustomer(occupant);
    elsewhere->AcceptCustomer(stranger);
    Journal(*slot);

    slot->FreeCustomer(stranger);
    // Null is not the occupant either, so it is ignored like the stranger and must not empty the
    // slot.
    slot->FreeCustomer(nullptr);

    EXPECT_EQ(slot->Customer(), occupant);
    EXPECT_EQ(occupant->CurrentSlot(), slot);
    EXPECT_EQ(stranger->CurrentSlot(), elsewhere);
    EXPECT_TRUE(calls.empty());

    // An empty slot frees nobody, even a customer that still points at it.
    auto* empty = MakeSlot<CustomerSlot>("Empty");
    Customer* stale = MakeCustomer();
    // Written by hand, without AcceptCustomer, to get a one-sided relation: the customer names the
    // slot while the slot holds nobody. FreeCustomer has to go by the slot's side and leave the
    // customer's pointer alone.
    stale->CurrentSlot(empty);
    Journal(*empty);
    empty->FreeCustomer(stale);
    EXPECT_EQ(stale->CurrentSlot(), empty);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CustomerSlots, FreeingClearsBothSidesBeforeTheListenersRun) {
    auto* slot = MakeSlot<CustomerSlot>("Slot");
    Customer* occupant = MakeCustomer();
    slot->AcceptCustomer(occupant);
    int freed = 0;
    Listen(slot->OnCustomerFreed(), [&](Customer* c) {
        ++freed;
        EXPECT_EQ(c, occupant);
        EXPECT_EQ(slot->Customer(), nullptr);
        EXPECT_EQ(c->CurrentSlot(), nullptr);
        // The slot is open to a successor while its listeners still run, and a null argument is no
        // reason to refuse.
        EXPECT_TRUE(slot->CanAccept(nullptr));
    });

    slot->FreeCustomer(occupant);
    slot->FreeCustomer(occupant); // already gone: nothing more

    EXPECT_EQ(freed, 1);
    Customer* next = MakeCustomer();
    slot->AcceptCustomer(next);
    EXPECT_EQ(slot->Customer(), next);
}

TEST_F(CustomerSlots, PlacingTellsAboutTheOccupantOfASingleSlot) {
    auto* single = MakeSlot<CustomerSlot>("Single");
    Customer* occupant = MakeCustomer();
    Customer* other = MakeCustomer();
    Journal(*single);

    single->PlaceCustomer(other); // empty: nobody to tell about
    EXPECT_TRUE(calls.empty());

    single->AcceptCustomer(occupant);
    // Drops the call journaled by the accept above, so the comparison sees only what PlaceCustomer
    // reports.
    calls.clear();
    // The argument is `other`, yet the callback must carry the occupant: a single slot reports
    // whom it holds, not whom it is given.
    single->PlaceCustomer(other);
    EXPECT_EQ(calls, (std::vector<Call>{{"placed", occupant}}));
}

TEST_F(CustomerSlots, CanPurchaseOnlyWhenUnlockedAndNotYetBought) {
    struct Case {
        const char* name;
        bool unlocked, purchased, expected;
    };
    // All four combinations of the two flags. Only unlocked = true with purchased = false allows a
    // purchase; the last row shows that a bought slot stays refused even when its unlock flag is
    // down.
    const Case cases[] = {
        {"locked", false, false, false},
        {"unlocked", true, false, true},
        {"purchased", true, true, false},
        {"purchased but locked", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record takes id, purchased, unlocked, while Case lists unlocked before purchased.
        // Mixing up the order would turn the "unlocked" row into a bought, locked slot and its
        // answer into false.
        auto* slot = MakeSlot<CustomerSlot>(c.name, {7, c.purchased, c.unlocked});
        EXPECT_EQ(slot->CanPurchase(), c.expected);
        EXPECT_EQ(slot->IsPurchased().Value(), c.purchased);
        EXPECT_EQ(slot->IsUnlocked().Value(), c.unlocked);
    }

    // Decided by the record itself, which the ledger may write directly.
    auto* slot = MakeSlot<CustomerSlot>("Record", {7, false, true});
    // Goes around IsPurchased(), so no listener is told; CanPurchase has to notice the change in
    // the record all the same.
    slot->SlotData()->isPurchased = true;
    EXPECT_FALSE(slot->CanPurchase());
}

TEST_F(CustomerSlots, TheFlagsStartFromAndWriteIntoTheSharedRecord) {
    // The level save holds the same record object as the slot.
    auto saved = std::make_shared<CustomerSlotData>(CustomerSlotData{5, true, true});
    auto* restored = MakeSlot<CustomerSlot>("Restored", saved);
    // Compares the shared pointers, not the contents: an equal copy would fail, because later flag
    // writes would then miss the level save.
    EXPECT_EQ(restored->SlotData(), saved);
    EXPECT_TRUE(restored->IsPurchased().Value());
    EXPECT_TRUE(restored->IsUnlocked().Value());

    auto fresh = std::make_shared<CustomerSlotData>(CustomerSlotData{6, false, false});
    auto* slot = MakeSlot<CustomerSlot>("Fresh", fresh);
    slot->IsUnlocked().Value(true);
    EXPECT_TRUE(fresh->isUnlocked);
    // Each flag writes only its own field, so unlocking must leave the purchase untouched.
    EXPECT_FALSE(fresh->isPurchased);
    slot->IsPurchased().Value(true);
    EXPECT_TRUE(fresh->isPurchased);

    // Without a record a slot keeps an empty one of its own.
    auto* bare = MakeSlot<CustomerSlot>("Bare", std::shared_ptr<CustomerSlotData>());
    // Stops the test here on null, since the next lines dereference the record.
    ASSERT_NE(bare->SlotData(), nullptr);
    EXPECT_EQ(bare->SlotData()->id, 0);
    EXPECT_FALSE(bare->IsPurchased().Value());
    bare->IsPurchased().Value(true);
    EXPECT_TRUE(bare->SlotData()->isPurchased);
}

// Pins the order inside Purchase: the record and flag are written first, then SlotPurchasedEvent
// goes out, and only then do the hooks unlock the next slot, which publishes its own
// SlotUnlockableEvent.
TEST_F(CustomerSlots, PurchaseAnnouncesTheSlotBeforeItsHooksUnlockTheNext) {
    Engine::GameObject* root = Instantiate("slots/Purchases.json");
    ASSERT_NE(root, nullptr);
    auto* first = root->transform().Find("First")->gameObject().GetComponent<CustomerSlot>();
    auto* second = root->transform().Find("Second")->gameObject().GetComponent<CustomerSlot>();
    // The loaded slots must start as one that can be bought and one that cannot; otherwise the
    // journal below would prove nothing about the purchase.
    ASSERT_TRUE(first->CanPurchase());
    ASSERT_FALSE(second->CanPurchase());

    std::vector<std::string> journal;
    Listen(first->IsPurchased().OnValueChanged(), [&](const bool& v) {
        journal.push_back(std::string("first purchased ") + (v ? "true" : "false"));
    });
    Listen(second->IsUnlocked().OnValueChanged(), [&](const bool& v) {
        journal.push_back(std::string("second unlocked ") + (v ? "true" : "false"));
    });
    // Looks at both records in the middle of the purchase: the first is already bought, the second
    // still locked. Moving the hooks ahead of the event would fail here as well as in the journal.
    Record<Events::Slots::SlotPurchasedEvent>([&](const auto& e) {
        journal.push_back("SlotPurchasedEvent " + std::to_string(e.Id));
        EXPECT_TRUE(first->SlotData()->isPurchased);
        EXPECT_FALSE(second->SlotData()->isUnlocked);
    });
    Record<Events::Slots::SlotUnlockableEvent>(
        [&](const auto& e) { journal.push_back("SlotUnlockableEvent " + std::to_string(e.Id)); });

    first->Purchase();

    EXPECT_EQ(journal, (std::vector<std::string>{"first purchased true", "SlotPurchasedEvent 3",
                                                 "second unlocked true", "SlotUnlockableEvent 4"}));
    EXPECT_TRUE(first->SlotData()->isPurchased);
    EXPECT_FALSE(first->CanPurchase());
    EXPECT_TRUE(second->SlotData()->isUnlocked);
    // The hook unlocks the next slot but does not buy it, which leaves it ready for a purchase of
    // its own.
    EXPECT_FALSE(second->SlotData()->isPurchased);
    EXPECT_TRUE(second->CanPurchase());
}

TEST_F(CustomerSlots, UnlockCallsNoPurchaseHooks) {
    Engine::GameObject* root = Instantiate("slots/Purchases.json");
    auto* first = root->transform().Find("First")->gameObject().GetComponent<CustomerSlot>();
    auto* second = root->transform().Find("Second")->gameObject().GetComponent<CustomerSlot>();
    std::vector<int> unlocked;
    Record<Events::Slots::SlotUnlockableEvent>([&](const auto& e) { unlocked.push_back(e.Id); });

    // This slot comes unlocked from the same prefab that lets it be bought at once in the test
    // above, so Unlock publishes even when the flag is already up.
    first->Unlock();

    EXPECT_EQ(unlocked, std::vector<int>{3});
    EXPECT_TRUE(first->SlotData()->isUnlocked);
    EXPECT_FALSE(first->SlotData()->isPurchased);
    // The second slot is opened by the first one's purchase hooks, so its staying locked shows
    // that Unlock did not run them.
    EXPECT_FALSE(second->SlotData()->isUnlocked);
}

} // namespace
