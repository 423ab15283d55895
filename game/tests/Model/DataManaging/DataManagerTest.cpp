// The ledger on a small level: the balance and the level save agree at every moment, every change
// is announced, and slot events reach the record with their id, or none.
#include "Fixtures/LedgerLevel.h"

#include <engine/content/Json.h>

#include <limits>

namespace LedgerTest {
namespace {

using Ledger = LedgerLevel;

// A by-value copy of one slot record. The save holds its records through pointers, so a list of
// Flags is a snapshot that later events cannot change, and EXPECT_EQ can compare a whole save at
// once. Brace literals depend on the field order: {2, true, false} means bought but still locked.
struct Flags {
    int32_t id;
    bool isPurchased;
    bool isUnlocked;
    bool operator==(const Flags&) const = default;
};

// Keeps the order of the save, so a comparison fails on a moved, added or lost record as well as
// on a changed flag.
std::vector<Flags> SlotFlags(const Model::Data::LevelSaveData& save) {
    std::vector<Flags> flags;
    for (const auto& r : save.slotsData)
        flags.push_back({r->id, r->isPurchased, r->isUnlocked});
    return flags;
}

TEST_F(Ledger, EveryChangeOfTheBalanceLandsInTheLevelSaveAndIsAnnounced) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Balance(), 45);
    journal->Clear();
    Pay(50);
    EXPECT_EQ(levelSave->currencyAmount, 95);
    Pay(0); // announced all the same
    broker->Publish(Events::Economics::SpendCurrencyEvent{30});
    EXPECT_EQ(levelSave->currencyAmount, 65);
    // Called directly instead of through the broker, so the journal gains no "SpendCurrency 70"
    // line, only the change: 65 - 70 = -5.
    ledger->SpendCurrency(70); // no lower bound here
    EXPECT_EQ(levelSave->currencyAmount, -5);
    EXPECT_EQ(journal->Lines(),
              (std::vector<std::string>{"AddCurrency 50", "CurrencyAmountChanged 95", "AddCurrency 0",
                                        "CurrencyAmountChanged 95", "SpendCurrency 30",
                                        "CurrencyAmountChanged 65", "CurrencyAmountChanged -5"}));
}

TEST_F(Ledger, TheBalanceStopsAtTheEndsOfItsRangeInsteadOfOverflowing) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t balance;
        int32_t paid;
        int32_t spent;
        int32_t expected;
    };
    // In turn: 40 past the top stops at the top; 40 past the bottom stops at the bottom; spending
    // the least int32_t would add 2147483648, a number that has no int32_t form; and adding the
    // least value to itself stays there.
    const std::vector<Case> cases = {{most - 10, 50, 0, most},
                                     {least + 10, 0, 50, least},
                                     {most, 0, least, most},
                                     {least, least, 0, least}};
    ASSERT_TRUE(Start());
    for (const Case& k : cases) {
        // Sets the balance outright, so each case starts from its own number whatever the one
        // before left.
        ledger->CurrencyAmount().Value(k.balance);
        ledger->AddCurrency(k.paid);
        ledger->SpendCurrency(k.spent);
        EXPECT_EQ(levelSave->currencyAmount, k.expected) << k.balance << " + " << k.paid << " - " << k.spent;
    }
}

TEST_F(Ledger, ASlotEventChangesTheRecordWithItsIdAndAnUnknownIdChangesNothingWithOneWarning) {
    struct Case {
        int32_t id;
        bool known;
    };
    const std::vector<Case> cases = {
        {2, true}, {5, false}, {-1, false}, {std::numeric_limits<int32_t>::max(), false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        // Each case needs untouched records. The log is cleared after the start so that only
        // warnings caused by the events are counted.
        ASSERT_TRUE(StartFresh());
        ClearLog();
        std::vector<Flags> expected = SlotFlags(*levelSave);
        // Works by position because id 2 stands third in a fresh save.
        if (k.known) expected[2] = {2, true, true};
        // The second round must change nothing more. For an unknown id, four events in all still
        // give one warning.
        for (int twice = 0; twice < 2; ++twice) {
            broker->Publish(Events::Slots::SlotUnlockableEvent{k.id});
            broker->Publish(Events::Slots::SlotPurchasedEvent{k.id});
        }
        EXPECT_EQ(SlotFlags(*levelSave), expected);
        EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), k.known ? 0u : 1u);
        EXPECT_EQ(Logs().Contains(Engine::LogLevel::Warning, "has id " + std::to_string(k.id)), !k.known);
    }
}

TEST_F(Ledger, ARecordIsFoundByItsIdWhereverItStandsInTheSave) {
    // A save whose first two records were written in the other order.
    WriteJson("LedgerA_save.json", {{"slotsData",
                                     {{{"id", 1}, {"isPurchased", false}, {"isUnlocked", true}},
                                      {{"id", 0}, {"isPurchased", false}, {"isUnlocked", true}},
                                      {{"id", 2}, {"isPurchased", false}, {"isUnlocked", false}},
                                      {{"id", 3}, {"isPurchased", true}, {"isUnlocked", true}},
                                      {{"id", 4}, {"isPurchased", true}, {"isUnlocked", true}}}}});
    ASSERT_TRUE(Start());
    // Id 0 stands at index 1 here. Using the id as an index would buy the record with id 1
    // instead.
    broker->Publish(Events::Slots::SlotPurchasedEvent{0});
    EXPECT_EQ(SlotFlags(*levelSave),
              (std::vector<Flags>{
                  {1, false, true}, {0, true, true}, {2, false, false}, {3, true, true}, {4, true, true}}));
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

} // namespace
} // namespace LedgerTest
