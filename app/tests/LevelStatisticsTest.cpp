// Each level's statistics: counted from the broker's events into the game minute they happen in,
// kept in <level>_stats.json across visits and runs, and never in the level save.
#include "LevelStatistics.h"
#include "HeadlessRunner.h"

#include "Events/CustomerCycle.h"
#include "Events/Economics.h"
#include "Events/Levels.h"

#include <engine/core/Application.h>
#include <engine/flow/MessageBroker.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using App::LevelStatistics;
using App::LevelTally;
using AppTest::HeadlessRunner;

// Each test publishes events on its own broker and checks two results: the tally in memory and the
// JSON file in the fixture's data folder. Time passes only through ticks, so a test decides
// exactly which game minute an event falls in.
class LevelStatisticsTest : public TestSupport::RuntimeFixture {
protected:
    // The base set-up comes first because the rest relies on it. Subscribing here means the
    // statistics hear every event a test publishes, including those sent before a level is loaded.
    void SetUp() override {
        RuntimeFixture::SetUp();
        DataFolder();
        statistics.Subscribe(broker);
    }
    // Tick counts frames, so whole seconds are turned into frames first. Level time is a sum of
    // frame times, which is why the tests compare it with a tolerance.
    void Seconds(int seconds) { Tick(seconds * kFramesPerSecond); }
    Engine::Json File(const std::string& level) {
        return Engine::Json::parse(DataFolder().Read(level + "_stats.json"));
    }

    // Declared before the statistics so that it is destroyed after them: they subscribe to this
    // broker.
    Engine::MessageBroker broker;
    LevelStatistics statistics;
};

// A LevelTally lists served first, income fourth and spending last, with the missed and the
// joker's customers between. One AddCurrencyEvent raises both served and income, so payments of 50
// and 75 give served 2 and income 125.
TEST_F(LevelStatisticsTest, EventsCountInTheMinuteOfTheLevelTheyHappenInAndTheFileKeepsThemAcrossVisits) {
    broker.Publish(Events::Economics::AddCurrencyEvent{50}); // before any level: nobody's
    broker.Publish(Events::Levels::LevelLoadedEvent{"Level1"});
    broker.Publish(Events::Economics::AddCurrencyEvent{50});
    broker.Publish(Events::Economics::SpendCurrencyEvent{30});
    // 61 seconds carries the level just past its first minute, so the next three events land in
    // minutes[1].
    Seconds(61);
    broker.Publish(Events::CustomerCycle::CustomerMissedEvent{});
    broker.Publish(Events::CustomerCycle::CustomerTakenByJokerEvent{});
    broker.Publish(Events::Economics::AddCurrencyEvent{75});

    const auto now = statistics.Current();
    EXPECT_EQ(now.total, (LevelTally{2, 1, 1, 125, 30}));
    ASSERT_EQ(now.minutes.size(), 2u);
    EXPECT_EQ(now.minutes[0], (LevelTally{1, 0, 0, 50, 30}));
    EXPECT_EQ(now.minutes[1], (LevelTally{1, 1, 1, 75, 0}));

    // Leaving writes the level's file; coming back goes on from it, in its own minutes.
    broker.Publish(Events::Levels::LevelLoadedEvent{"Level2"});
    EXPECT_NEAR(File("Level1")["seconds"].get<double>(), 61.0, 0.05);
    EXPECT_EQ(File("Level1")["total"]["income"], 125);
    EXPECT_EQ(File("Level1")["minutes"].size(), 2u);
    // No event is published during Level2's 200 seconds. Its file therefore records the time but
    // no minutes, as a minute's entry appears only once something is counted.
    Seconds(200);
    broker.Publish(Events::Levels::LevelLoadedEvent{"Level1"});
    // Level1 resumes at its own 61 seconds, not at 261, so this payment joins minute 1: 75 + 10 =
    // 85.
    broker.Publish(Events::Economics::AddCurrencyEvent{10});
    // Level1 is still the current level, so its file needs an explicit save. Level2's was written
    // when Level1 was loaded again.
    statistics.Save();
    EXPECT_EQ(File("Level1")["total"]["served"], 3);
    EXPECT_EQ(File("Level1")["minutes"][1]["income"], 85);
    EXPECT_NEAR(File("Level2")["seconds"].get<double>(), 200.0, 0.05);
    EXPECT_EQ(File("Level2")["minutes"].size(), 0u);
}

TEST_F(LevelStatisticsTest, AFileThatCannotBeReadIsSetAsideAndTheLevelStartsAfresh) {
    // This is well-formed JSON with text where a count belongs, so parsing alone does not reject
    // it. The bytes must reach the .corrupt file unchanged.
    DataFolder().Write("Level1_stats.json", R"({"total": {"served": "many"}})");
    broker.Publish(Events::Levels::LevelLoadedEvent{"Level1"});
    EXPECT_EQ(statistics.Current().total, LevelTally{});
    EXPECT_EQ(DataFolder().Read("Level1_stats.json.corrupt"), R"({"total": {"served": "many"}})");
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Level1_stats.json cannot be read"));
}

// An edited file must not make the game allocate, overflow or draw without bound: any value out
// of range makes the file corrupt.
TEST_F(LevelStatisticsTest, AFileWithAValueOutOfRangeIsSetAsideAndTheLevelStartsAfresh) {
    // The values fail in different ways: too large, negative, or at the integer limit, where one
    // more customer would overflow. In the last one each value is plausible alone, but 120 seconds
    // is only the start of minute 2 counted from 0, so the first kept minute cannot be 3.
    const std::vector<std::string> files = {
        R"({"seconds": 1e13})",
        R"({"seconds": -1})",
        R"({"total": {"served": 9223372036854775807}})",
        R"({"minutes": [{"income": -5}]})",
        R"({"total": {"spending": 1000000000000001}})",
        R"({"seconds": 120, "firstMinute": 3})",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        DataFolder().Write("Level1_stats.json", file);
        // Every round ends on Level2, so this load reads Level1's file anew instead of going on
        // with a tally in memory.
        broker.Publish(Events::Levels::LevelLoadedEvent{"Level1"});
        broker.Publish(Events::Economics::AddCurrencyEvent{50});
        EXPECT_EQ(statistics.Current().total, (LevelTally{1, 0, 0, 50, 0}));
        EXPECT_EQ(DataFolder().Read("Level1_stats.json.corrupt"), file);
        EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Level1_stats.json cannot be read"));
        // Leaving writes a fresh file; the next case starts from its own.
        broker.Publish(Events::Levels::LevelLoadedEvent{"Level2"});
        DataFolder().Remove("Level1_stats.json.corrupt");
    }
}

TEST_F(LevelStatisticsTest, CountsStopAtTheirBoundAndOnlyTheMostRecentMinutesAreKept) {
    using Record = App::LevelStatisticsRecord;
    const int64_t max = Record::kMaxCount;
    const auto kept = static_cast<int64_t>(Record::kMinutesKept);
    // A long-played level whose totals are at the bound, from a file that kept more minutes than
    // are kept now.
    std::string minutes;
    // The file names no firstMinute, so its entries count from minute 0. Of the minutes 0 to kept
    // + 4, the oldest five are dropped on loading, which leaves 5 as the first.
    for (int64_t i = 0; i < kept + 5; ++i)
        minutes += std::string(i ? "," : "") + R"({"served": 1})";
    DataFolder().Write("Level1_stats.json", R"({"seconds": 1e9, "total": {"served": )" + std::to_string(max) +
                                                R"(, "income": )" + std::to_string(max) +
                                                R"(}, "minutes": [)" + minutes + "]}");
    broker.Publish(Events::Levels::LevelLoadedEvent{"Level1"});
    EXPECT_EQ(statistics.Current().firstMinute, 5);
    EXPECT_EQ(statistics.Current().minutes.size(), Record::kMinutesKept);

    // The level stands at 1e9 seconds, millions of minutes past the last entry. The window has to
    // jump there without filling the gap: the old entries fall out, the new minute is the last one
    // and those before it are empty. The totals stay at their bound, while the minute's own tally
    // still counts 1 and 50.
    broker.Publish(Events::Economics::AddCurrencyEvent{50});
    const auto now = statistics.Current();
    EXPECT_EQ(now.total, (LevelTally{max, 0, 0, max, 0}));
    const int64_t minute = static_cast<int64_t>(1e9 / LevelStatistics::kMinute);
    EXPECT_EQ(now.firstMinute, minute - kept + 1);
    ASSERT_EQ(now.minutes.size(), Record::kMinutesKept);
    EXPECT_EQ(now.minutes.back(), (LevelTally{1, 0, 0, 50, 0}));
    EXPECT_EQ(now.minutes.front(), LevelTally{});

    // What is written reads back as it was.
    statistics.Save();
    EXPECT_EQ(File("Level1")["firstMinute"], minute - kept + 1);
    EXPECT_EQ(File("Level1")["minutes"].size(), Record::kMinutesKept);
    EXPECT_LT(DataFolder().Read("Level1_stats.json").size(), 100'000u);
}

TEST_F(LevelStatisticsTest, AFileThatCannotBeOpenedLeavesTheLevelToStartAfreshAndIsNotWrittenOver) {
    // A folder under the file's name makes opening fail, which is a different case from unreadable
    // content: it is logged as a warning, nothing is set aside and the exit code stays 0. Counting
    // goes on in memory, and saving must leave the folder in place.
    std::filesystem::create_directory(DataFolder().File("Level1_stats.json"));
    broker.Publish(Events::Levels::LevelLoadedEvent{"Level1"});
    broker.Publish(Events::Economics::AddCurrencyEvent{50});
    EXPECT_EQ(statistics.Current().total, (LevelTally{1, 0, 0, 50, 0}));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Level1_stats.json cannot be opened"));
    EXPECT_EQ(Engine::Application::ExitCode(), 0);
    statistics.Save();
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder().File("Level1_stats.json")));
}

TEST_F(HeadlessRunner, ARunsLevelStatisticsAgreeWithItsSummaryAndTheLevelSaveKnowsNothingOfThem) {
    const Engine::Json summary = Autoplay(150.0, 3);
    const Engine::Json stats = ReadJson("Level1_stats.json");
    EXPECT_EQ(stats["total"]["served"], summary["customersServed"]);
    EXPECT_EQ(stats["total"]["missed"], summary["customersMissed"]);
    EXPECT_EQ(stats["total"]["income"], summary["currencyPaid"]);
    // The balance ties both sums together: what the run started with, plus income, less spending,
    // must be what it ended with.
    EXPECT_EQ(summary["start"]["balance"].get<int>() + stats["total"]["income"].get<int>() -
                  stats["total"]["spending"].get<int>(),
              summary["balance"].get<int>());
    // 150 seconds end in the third minute. The sum below can equal the total only because so few
    // minutes are all still kept.
    EXPECT_EQ(stats["minutes"].size(), 3u);
    long long served = 0;
    for (const auto& minute : stats["minutes"])
        served += minute["served"].get<long long>();
    EXPECT_EQ(served, stats["total"]["served"].get<long long>());
    EXPECT_FALSE(ReadJson("Level1_save.json").contains("total"));

    // Both runs share this process, so the runtime is reset between them and the second run has to
    // take the statistics from the file. Its summary covers only its own 30 seconds, while the
    // file holds 150 + 30 = 180 and the customers of both runs.
    Engine::Runtime::Reset();
    const Engine::Json again = Autoplay(30.0, 4);
    EXPECT_NEAR(ReadJson("Level1_stats.json")["seconds"].get<double>(), 180.0, 0.1);
    EXPECT_EQ(ReadJson("Level1_stats.json")["total"]["served"].get<long long>(),
              served + again["customersServed"].get<long long>());
}

} // namespace
