// What a run's summary says about the level it began in, the slots, boosts and gates bought, the
// levels entered and how long each finished one took.
#include "RunStatistics.h"
#include "HeadlessRunner.h"

#include "Events/Economics.h"

#include <engine/content/Json.h>
#include <engine/core/Log.h>
#include <engine/flow/MessageBroker.h>

#include <memory>

#include <string>
#include <vector>

namespace {

using AppTest::HeadlessRunner;
using AppTest::PurchasedIds;

TEST(RunStatistics, CountsPaymentsFromTheBrokerAndLetsGoOfItWhenItGoes) {
    Engine::MessageBroker broker;
    auto statistics = std::make_unique<App::RunStatistics>();
    statistics->Subscribe(broker);
    broker.Publish(Events::Economics::AddCurrencyEvent{50});
    EXPECT_EQ(statistics->Served(), 1);
    EXPECT_EQ(statistics->CurrencyPaid(), 50);
    statistics.reset();
    // A handler left behind would write into the freed statistics (the sanitizer's catch).
    broker.Publish(Events::Economics::AddCurrencyEvent{50});
}

TEST_F(HeadlessRunner, AFreshRunStartsFromTheLevelsDesignAndBuysNothingByItself) {
    Engine::Json summary = RunTwoSeconds();
    const Engine::Json save = ReadJson("Level1_save.json");
    EXPECT_EQ(summary["balance"], 45);
    EXPECT_EQ(summary["slotsPurchased"], 0);
    EXPECT_EQ(summary["boostersActivated"], 0);
    EXPECT_EQ(summary["gatesBought"], 0);
    EXPECT_EQ(summary["levelsPlayed"], Engine::Json::array({"Level1"}));
    EXPECT_EQ(summary["levelSeconds"], Engine::Json::array());
    EXPECT_EQ(summary["start"]["scene"], "Level1");
    EXPECT_EQ(summary["start"]["balance"], 45);
    EXPECT_EQ(summary["start"]["purchasedSlots"].get<std::vector<int>>(), PurchasedIds(save));
    EXPECT_FALSE(PurchasedIds(save).empty());
}

TEST_F(HeadlessRunner, BuyingTheGateIsCountedAndTheNextLevelIsListedWithItsOwnBalance) {
    RunTwoSeconds();
    // Everything of the first level bought, its gate for sale, and the money to buy it.
    Engine::Json save = ReadJson("Level1_save.json");
    std::vector<int> all;
    for (auto& record : save["slotsData"]) {
        record["isPurchased"] = record["isUnlocked"] = true;
        all.push_back(record["id"].get<int>());
    }
    save["nextLevelAreaData"]["isUnlocked"] = true;
    save["currencyAmount"] = 20000;
    WriteJson("Level1_save.json", save);

    Engine::Json summary = Autoplay(3.0, 1);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
    EXPECT_EQ(summary["gatesBought"], 1);
    EXPECT_EQ(summary["slotsPurchased"], 0);
    EXPECT_EQ(summary["levelsPlayed"], Engine::Json::array({"Level1", "Level2"}));
    // The gate went at the level's first press, before game time moved on much: that is how long
    // the level took.
    ASSERT_EQ(summary["levelSeconds"].size(), 1u);
    EXPECT_GE(summary["levelSeconds"][0].get<double>(), 0.0);
    EXPECT_LT(summary["levelSeconds"][0].get<double>(), 2.0);
    EXPECT_EQ(summary["activeScene"], "Level2");
    EXPECT_EQ(summary["start"]["balance"], 20000);
    EXPECT_EQ(summary["start"]["purchasedSlots"].get<std::vector<int>>(), all);
    // The balance is the level's being played: the second level's own, not what the first kept.
    const Engine::Json left = ReadJson("Level1_save.json");
    EXPECT_TRUE(left["nextLevelAreaData"]["isPurchased"].get<bool>());
    EXPECT_LT(left["currencyAmount"].get<int>(), 20000);
    EXPECT_EQ(summary["balance"], ReadJson("Level2_save.json")["currencyAmount"]);
    EXPECT_EQ(summary["balance"], 45);
}

} // namespace
