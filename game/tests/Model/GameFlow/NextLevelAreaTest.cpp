// The gate to the next level: it opens when every slot is bought, buying it moves the game on
// (and the game save with it at once), and a bought gate stays bought.
#include "Fixtures/LedgerLevel.h"

#include <engine/content/Json.h>

#include <algorithm>

namespace LedgerTest {
namespace {

class Gate : public LedgerLevel {
protected:
    // Buys every slot of LedgerA, which opens its gate, and pays its price.
    void OpenTheGateAndAffordIt() {
        for (const char* name : {"Queue Place 1", "Queue Place 2", "Accessible Toilet"})
            Press(Slot(name));
        Pay(gate->Price());
    }
};

TEST_F(Gate, BuyingItAsksForTheNextLevelBeforeItsPriceIsTakenAndTheGameSaveNamesThatLevelAtOnce) {
    ASSERT_TRUE(Start());
    OpenTheGateAndAffordIt();
    ASSERT_TRUE(gate->CanPurchase());
    journal->Clear();
    Press(gate);
    EXPECT_EQ(journal->Lines(), (std::vector<std::string>{"NextLevelPurchased", "LoadNextLevel",
                                                          "SpendCurrency 40", "CurrencyAmountChanged 0"}));
    EXPECT_TRUE(levelSave->nextLevelAreaData->isPurchased);
    // Written before the level is left: a crash now resumes in the next level.
    EXPECT_EQ(gameSave->currentLevelName, "LedgerB");
    EXPECT_EQ(ReadJson("gameSave.json"), Engine::Json({{"currentLevelName", "LedgerB"}}));

    ASSERT_TRUE(PlayNextLevel());
    EXPECT_EQ(TestSupport::LevelHarness::ActiveScene(), "LedgerB");
    const Engine::Json left = ReadJson("LedgerA_save.json");
    EXPECT_EQ(left["currencyAmount"], 0);
    EXPECT_EQ(left["nextLevelAreaData"],
              Engine::Json({{"id", "Gate A"}, {"isPurchased", true}, {"isUnlocked", true}}));
}

TEST_F(Gate, TheLastLevelsGateReloadsItsLevelWhereItCannotBeBoughtAgain) {
    WriteJson("gameSave.json", {{"currentLevelName", "LedgerB"}});
    ASSERT_TRUE(Start());
    ASSERT_EQ(TestSupport::LevelHarness::ActiveScene(), "LedgerB");
    Press(Slot("Queue Place 1"));
    ASSERT_TRUE(gate->CanPurchase());
    Pay(gate->Price() - Balance());
    Press(gate);
    EXPECT_EQ(gameSave->currentLevelName, "LedgerB");

    ASSERT_TRUE(PlayNextLevel());
    EXPECT_EQ(TestSupport::LevelHarness::ActiveScene(), "LedgerB");
    EXPECT_TRUE(gate->IsPurchased().Value());
    EXPECT_FALSE(gate->CanPurchase());
    EXPECT_EQ(Balance(), 0);
    journal->Clear();
    Pay(100);
    Press(gate);
    EXPECT_EQ(journal->Lines(), (std::vector<std::string>{"AddCurrency 100", "CurrencyAmountChanged 100"}));
}

TEST_F(Gate, ItOpensWhenTheLastSlotIsBoughtAndAtStartWhenASaveLeftItShutWithEverySlotBought) {
    ASSERT_TRUE(Start());
    journal->Clear();
    Press(Slot("Queue Place 1"));
    Press(Slot("Queue Place 2"));
    EXPECT_FALSE(gate->IsUnlocked().Value());
    Press(Slot("Accessible Toilet"));
    EXPECT_TRUE(gate->IsUnlocked().Value());
    EXPECT_EQ(std::count(journal->Lines().begin(), journal->Lines().end(), "EveryObjectPurchased"), 1);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));

    // A save whose gate stayed shut with every slot bought (the level lost its last unbought
    // slot, say) would leave the player no way out: the gate opens as the level starts.
    Engine::Runtime::Reset();
    Engine::Json save = ReadJson("LedgerA_save.json");
    save["nextLevelAreaData"]["isUnlocked"] = false;
    WriteJson("LedgerA_save.json", save);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(gate->IsUnlocked().Value());
    EXPECT_TRUE(gate->CanPurchase());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "[DataManager] Every slot of LedgerA is bought"));
}

} // namespace
} // namespace LedgerTest
