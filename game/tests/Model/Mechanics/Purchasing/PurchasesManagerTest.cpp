// Purchases on a small level: what the balance and the object's state allow, and the order in
// which one press buys, unlocks and pays.
#include "Fixtures/LedgerLevel.h"

namespace LedgerTest {
namespace {

using Purchases = LedgerLevel;

// Gives null both when no object has this name and when the object carries no IPurchasable, so a
// caller must assert on the result before calling into it.
Model::Abstract::IPurchasable* Purchasable(const std::string& name) {
    Engine::GameObject* go = TestSupport::LevelHarness::Find(name);
    return go ? go->GetComponent<Model::Abstract::IPurchasable>() : nullptr;
}

TEST_F(Purchases, OnlyWhatTheBalanceCoversAndIsForSaleIsBought) {
    struct Case {
        const char* name;
        const char* object;
        int32_t balance;
        bool bought;
    };
    const std::vector<Case> cases = {
        {"balance one below the price", "Queue Place 1", 9, false},
        {"balance equal to the price", "Queue Place 1", 10, true},
        {"a locked toilet", "Accessible Toilet", 45, false},
        {"an already bought slot", "Exit", 45, false},
        {"a locked gate", "Gate", 1000, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The level starts anew for each row, so that neither the balance nor a purchase from one
        // row reaches the next.
        ASSERT_TRUE(StartFresh());
        Model::Abstract::IPurchasable* object = Purchasable(k.object);
        ASSERT_NE(object, nullptr);
        ledger->CurrencyAmount().Value(k.balance);
        // The "Exit" row is about a slot that is bought before the press, so its false in the
        // table cannot mean "not purchased": the check below works out as false || true.
        const bool boughtBefore = object->IsPurchased().Value();
        // Comes after the balance is set, so that only what the press itself publishes is judged.
        journal->Clear();

        Press(object);
        EXPECT_EQ(object->IsPurchased().Value(), k.bought || boughtBefore);
        // A balance of 10 against the price of 10 leaves 0, while a balance of 9 stays 9. The save
        // must then show the same figure as the ledger.
        EXPECT_EQ(Balance(), k.bought ? k.balance - object->Price() : k.balance);
        EXPECT_EQ(levelSave->currencyAmount, Balance());
        EXPECT_EQ(journal->Lines().empty(), !k.bought);
    }
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

TEST_F(Purchases, APressWithoutAPurchasableBuysNothing) {
    ASSERT_TRUE(Start());
    journal->Clear();
    Press(nullptr);
    EXPECT_TRUE(journal->Lines().empty());
    EXPECT_EQ(Balance(), 45);
}

// The starting balance of 45 covers the three prices exactly, 10 + 20 + 15, which is why the
// journal counts down 35, 15, 0.
TEST_F(Purchases, EachPurchaseUnlocksWhatItOpensAndTheLastSlotOpensTheGateBeforeItsPriceIsTaken) {
    ASSERT_TRUE(Start());
    journal->Clear();
    Press(Slot("Queue Place 1"));
    Press(Slot("Queue Place 2"));
    ASSERT_TRUE(Slot("Accessible Toilet")->IsUnlocked().Value());
    // The second queue place has opened the toilet, but the gate stays shut until the toilet is
    // bought too.
    ASSERT_FALSE(gate->CanPurchase());
    Press(Slot("Accessible Toilet"));

    const std::vector<std::string> expected = {
        "SlotPurchased 0",
        "SpendCurrency 10",
        "CurrencyAmountChanged 35",
        "SlotPurchased 1",
        "SlotUnlockable 2",
        "SpendCurrency 20",
        "CurrencyAmountChanged 15",
        // The last slot: the gate opens, then the toilet's own hook runs, and only then is it paid.
        "SlotPurchased 2",
        "EveryObjectPurchased",
        "NextLevelUnlockable",
        "WCForHandicappedUnlock",
        "SpendCurrency 15",
        "CurrencyAmountChanged 0",
    };
    EXPECT_EQ(journal->Lines(), expected);
    EXPECT_TRUE(gate->IsUnlocked().Value());
    // The balance is 0 by now, and the unlocked gate must still report that it can be purchased.
    EXPECT_TRUE(gate->CanPurchase());
    EXPECT_TRUE(levelSave->nextLevelAreaData->isUnlocked);
    for (const auto& record : levelSave->slotsData)
        EXPECT_TRUE(record->isPurchased) << "slot " << record->id;
}

} // namespace
} // namespace LedgerTest
