// The level save binding on two small levels: a first visit makes the save from the level's
// design, later starts resume it, and both saves are written on pause, when the level is left,
// after each purchase and, while the balance changes, every 30 s of play. Damaged or outdated
// saves are read as far as they are sound.
#include "Fixtures/LedgerLevel.h"

#include "Model/Actors/Cleaner.h"
#include "Model/Actors/Joker.h"
#include "Model/Actors/Paper.h"

#include <engine/content/Json.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/flow/Time.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace LedgerTest {
namespace {

using LevelSaves = LedgerLevel;
using Keys = std::vector<std::string>;

Engine::Json SlotRecord(int32_t id, bool isPurchased, bool isUnlocked) {
    return {{"id", id}, {"isPurchased", isPurchased}, {"isUnlocked", isUnlocked}};
}

std::vector<int32_t> Ids(const Engine::Json& slotsData) {
    std::vector<int32_t> ids;
    for (const auto& r : slotsData)
        ids.push_back(r["id"].get<int32_t>());
    return ids;
}

TEST_F(LevelSaves, AFirstVisitMakesTheSaveFromTheLevelsOwnRecordsWithoutWritingIt) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Create new LedgerA_save"));
    EXPECT_EQ(levelSave->currencyAmount, 45);
    EXPECT_FALSE(levelSave->handicappedUnlocked);
    EXPECT_EQ(gameSave->currentLevelName, "LedgerA");
    // The objects' own records in ascending id order (the exit is listed first in the scene).
    const std::vector<std::string> slots = {"Queue Place 1", "Queue Place 2", "Accessible Toilet", "Exit",
                                            "Run Away Point"};
    ASSERT_EQ(levelSave->slotsData.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(levelSave->slotsData[i], Slot(slots[i])->SlotData()) << slots[i];
        EXPECT_EQ(levelSave->slotsData[i]->id, static_cast<int32_t>(i));
    }
    EXPECT_EQ(levelSave->nextLevelAreaData, gate->NextLevelAreaData());
    EXPECT_EQ(levelSave->cleanerData,
              TestSupport::LevelHarness::Named<Model::Actors::Cleaner>("Cleaner")->CleanerData());
    EXPECT_EQ(levelSave->jokerData,
              TestSupport::LevelHarness::Named<Model::Actors::Joker>("Joker")->JokerData());
    EXPECT_EQ(levelSave->paperData,
              TestSupport::LevelHarness::Named<Model::Actors::Paper>("Paper")->PaperData());
    EXPECT_EQ(levelSave->jokerData->id, "Joker A");
    Slot("Accessible Toilet")->IsUnlocked().Value(true);
    EXPECT_TRUE(levelSave->slotsData[2]->isUnlocked);
    Tick(10);
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(LevelSaves, APauseWritesBothSavesAndResumingWritesNothing) {
    ASSERT_TRUE(Start());
    Pay(5);
    Engine::Application::SetPaused(true);
    ASSERT_EQ(DataFiles(), (Keys{"LedgerA_save.json", "gameSave.json"}));
    EXPECT_EQ(ReadJson("gameSave.json"), Engine::Json({{"currentLevelName", "LedgerA"}}));
    const Engine::Json save = ReadJson("LedgerA_save.json");
    EXPECT_EQ(save["currencyAmount"], 50);
    EXPECT_EQ(Ids(save["slotsData"]), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(save["nextLevelAreaData"]["id"], "Gate A");

    for (const std::string& file : DataFiles())
        level.Data().Remove(file);
    Engine::Application::SetPaused(false);
    Tick(60);
    EXPECT_TRUE(DataFiles().empty());
}

// The file's identity: a save that is written again is a new file renamed over the old one.
ino_t FileId(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Teardown saves again. A save unchanged since the pause wrote it, over files that still hold it,
// is left as it is; a change made just before teardown, and a file changed or removed meanwhile,
// are written.
TEST_F(LevelSaves, TeardownRewritesOnlyASaveWhoseRecordOrFileChangedSinceItWasWritten) {
    const std::string levelFile = "LedgerA_save.json";
    enum class Outcome { Kept, Rewritten, Remade };
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        int32_t balance; // in the level save after teardown
        bool accessible; // the accessible toilet's unlocked flag there
        // Each file after teardown: kept as it was, written again over itself, or made anew
        // (a removed file's number may be given to the new one, so only its text tells).
        Outcome levelFile, gameFile;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [] {}, 50, false, Outcome::Kept, Outcome::Kept},
        {"the balance changed", [&] { Pay(3); }, 53, false, Outcome::Rewritten, Outcome::Kept},
        {"a slot record changed", [&] { Slot("Accessible Toilet")->IsUnlocked().Value(true); }, 50, true,
         Outcome::Rewritten, Outcome::Kept},
        {"the file was edited in place",
         [&] {
             std::string text = level.Data().Read(levelFile);
             text.replace(text.find("50"), 2, "99");
             level.Data().Write(levelFile, text);
         },
         50, false, Outcome::Rewritten, Outcome::Kept},
        {"the file was removed", [&] { level.Data().Remove(levelFile); }, 50, false, Outcome::Remade,
         Outcome::Kept},
        {"the game save was removed", [&] { level.Data().Remove("gameSave.json"); }, 50, false, Outcome::Kept,
         Outcome::Remade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartFresh());
        Pay(5);
        Engine::Application::SetPaused(true);
        Engine::Application::SetPaused(false);
        const std::string written = level.Data().Read(levelFile);
        const ino_t levelId = FileId(level.Data().File(levelFile));
        const ino_t gameId = FileId(level.Data().File("gameSave.json"));
        c.meanwhile();
        Engine::Runtime::Reset();
        const Engine::Json save = ReadJson(levelFile);
        EXPECT_EQ(save["currencyAmount"], c.balance);
        EXPECT_EQ(save["slotsData"][2], SlotRecord(2, false, c.accessible));
        EXPECT_EQ(ReadJson("gameSave.json"), Engine::Json({{"currentLevelName", "LedgerA"}}));
        if (c.levelFile != Outcome::Remade) {
            EXPECT_EQ(FileId(level.Data().File(levelFile)) == levelId, c.levelFile == Outcome::Kept);
        }
        if (c.gameFile != Outcome::Remade) {
            EXPECT_EQ(FileId(level.Data().File("gameSave.json")) == gameId, c.gameFile == Outcome::Kept);
        }
        if (c.levelFile == Outcome::Kept) {
            EXPECT_EQ(level.Data().Read(levelFile), written);
        }
    }
}

TEST_F(LevelSaves, ASecondStartResumesTheSavedBalanceAndFlagsAndTouchesNoOtherLevelsFile) {
    const std::string otherLevel = R"({"currencyAmount": 7})";
    level.Data().Write("LedgerB_save.json", otherLevel);
    ASSERT_TRUE(Start());
    Press(Slot("Queue Place 1"));
    Press(Slot("Queue Place 2"));
    Pay(50);
    ASSERT_TRUE(Restart());
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Load LedgerA_save"));
    EXPECT_EQ(Balance(), 65);
    EXPECT_TRUE(Slot("Queue Place 1")->IsPurchased().Value());
    EXPECT_TRUE(Slot("Queue Place 2")->IsPurchased().Value());
    EXPECT_TRUE(Slot("Accessible Toilet")->IsUnlocked().Value());
    EXPECT_FALSE(Slot("Accessible Toilet")->IsPurchased().Value());
    // The loaded records are shared again, so the resumed level goes on saving into them.
    EXPECT_EQ(levelSave->slotsData[2], Slot("Accessible Toilet")->SlotData());
    EXPECT_EQ(levelSave->nextLevelAreaData, gate->NextLevelAreaData());
    EXPECT_EQ(level.Data().Read("LedgerB_save.json"), otherLevel);
    EXPECT_EQ(DataFiles(), (Keys{"LedgerA_save.json", "LedgerB_save.json", "gameSave.json"}));
}

TEST_F(LevelSaves, EveryPurchaseIsWrittenAtTheEndOfItsFrame) {
    ASSERT_TRUE(Start());
    Press(Slot("Queue Place 1"));
    Tick(1);
    // Read as a killed process would leave it: no teardown, no pause.
    const Engine::Json save = ReadJson("LedgerA_save.json");
    EXPECT_EQ(save["currencyAmount"], 35);
    EXPECT_EQ(save["slotsData"][0], SlotRecord(0, true, true));
    EXPECT_EQ(ReadJson("gameSave.json"), Engine::Json({{"currentLevelName", "LedgerA"}}));
    // A refused press is no purchase.
    level.Data().Remove("LedgerA_save.json");
    Press(Slot("Accessible Toilet"));
    Tick(1);
    EXPECT_FALSE(level.Data().Exists("LedgerA_save.json"));
}

TEST_F(LevelSaves, WhileTheBalanceChangesTheSavesAreWrittenEvery30SecondsOfPlay) {
    ASSERT_TRUE(Start());
    const int interval = 30 * kFramesPerSecond;
    Pay(50);
    Tick(interval - 2);
    EXPECT_TRUE(DataFiles().empty());
    Tick(2);
    ASSERT_EQ(DataFiles(), (Keys{"LedgerA_save.json", "gameSave.json"}));
    EXPECT_EQ(ReadJson("LedgerA_save.json")["currencyAmount"], 95);

    // An unchanged balance is not written again.
    level.Data().Remove("LedgerA_save.json");
    Tick(2 * interval);
    EXPECT_FALSE(level.Data().Exists("LedgerA_save.json"));
    // A change is written at once when 30 s have passed since the last write.
    Pay(1);
    Tick(1);
    EXPECT_EQ(ReadJson("LedgerA_save.json")["currencyAmount"], 96);

    // Game time counts, not frames: standing still, nothing is due.
    level.Data().Remove("LedgerA_save.json");
    Pay(1);
    Engine::Time::TimeScale(0.f);
    Tick(2 * interval);
    EXPECT_FALSE(level.Data().Exists("LedgerA_save.json"));
}

TEST_F(LevelSaves, ASaveWithFewerSlotRecordsThanTheLevelHasSlotsGivesTheNewSlotsTheirDesignedRecords) {
    WriteJson(
        "LedgerA_save.json",
        {{"currencyAmount", 12},
         {"slotsData", {SlotRecord(0, true, true), SlotRecord(1, false, true), SlotRecord(2, false, true)}}});
    ASSERT_TRUE(Start());
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Warning, "The save of LedgerA holds 3 slot records for its 5 slots"));
    EXPECT_EQ(Balance(), 12);
    EXPECT_TRUE(Slot("Queue Place 1")->IsPurchased().Value());
    EXPECT_TRUE(Slot("Accessible Toilet")->IsUnlocked().Value());
    ASSERT_EQ(levelSave->slotsData.size(), 5u);
    EXPECT_EQ(levelSave->slotsData[3], Slot("Exit")->SlotData());
    EXPECT_EQ(levelSave->slotsData[4], Slot("Run Away Point")->SlotData());
    EXPECT_TRUE(levelSave->slotsData[3]->isPurchased); // as designed

    Engine::Application::SetPaused(true);
    EXPECT_EQ(ReadJson("LedgerA_save.json")["slotsData"][4], SlotRecord(4, true, true));
}

TEST_F(LevelSaves, ASaveWithMoreSlotRecordsKeepsTheSurplusAndTheGateStillOpens) {
    Engine::Json slots = Engine::Json::array();
    for (int32_t id = 0; id < 5; ++id)
        slots.push_back(SlotRecord(id, id >= 3, id != 2));
    slots.push_back(SlotRecord(5, false, true));
    slots.push_back(SlotRecord(6, false, false));
    WriteJson("LedgerA_save.json", {{"slotsData", slots}});
    ASSERT_TRUE(Start());
    for (const char* name : {"Queue Place 1", "Queue Place 2", "Accessible Toilet"})
        Press(Slot(name));
    EXPECT_TRUE(gate->CanPurchase());

    Engine::Application::SetPaused(true);
    const Engine::Json written = ReadJson("LedgerA_save.json")["slotsData"];
    ASSERT_EQ(written.size(), 7u);
    EXPECT_EQ(written[5], SlotRecord(5, false, true));
    EXPECT_EQ(written[6], SlotRecord(6, false, false));
}

TEST_F(LevelSaves, ASaveWithARecordThatIsNoRecordIsSetAsideAndTheLevelStartsAsDesigned) {
    const std::vector<std::pair<const char*, Engine::Json>> cases = {
        {"a slot record that is a number", {{"slotsData", {SlotRecord(0, true, true), 7}}}},
        {"a slot record that is null", {{"slotsData", {nullptr}}}},
        {"a slot record that is a list", {{"slotsData", {{0, true, true}}}}},
        {"a purchased flag that is text", {{"slotsData", {{{"id", 0}, {"isPurchased", "true"}}}}}},
        {"an unlocked flag that is a number", {{"slotsData", {{{"id", 0}, {"isUnlocked", 1}}}}}},
        {"a flag that is null", {{"slotsData", {{{"id", 0}, {"isPurchased", nullptr}}}}}},
        {"a gate record that is text", {{"nextLevelAreaData", "open"}}},
        {"a gate flag that is a number", {{"nextLevelAreaData", {{"isPurchased", 0}}}}},
        {"a staff flag that is text", {{"cleanerData", {{"isUnlocked", "no"}}}}},
    };
    for (const auto& [name, broken] : cases) {
        SCOPED_TRACE(name);
        Engine::Runtime::Reset();
        for (const std::string& file : DataFiles())
            level.Data().Remove(file);
        Engine::Json save = broken;
        save["currencyAmount"] = 999;
        WriteJson("LedgerA_save.json", save);
        ClearLog();
        ASSERT_TRUE(Start());
        EXPECT_TRUE(Logged(Engine::LogLevel::Error, "LedgerA_save.json cannot be read"));
        EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Create new LedgerA_save"));
        EXPECT_EQ(level.Data().Read("LedgerA_save.json.corrupt"), save.dump(2));
        EXPECT_EQ(Balance(), 45);
        EXPECT_FALSE(Slot("Queue Place 1")->IsPurchased().Value());
        EXPECT_EQ(levelSave->slotsData.size(), 5u);
    }
}

TEST_F(LevelSaves, TheStaffRecordsOfASaveAreWrittenBackAsTheyWere) {
    const Engine::Json cleaner = {{"id", "Cleaner"}, {"isUnlocked", true}, {"isPurchased", true}};
    const Engine::Json joker = {{"id", "Joker"}, {"isUnlocked", true}, {"isPurchased", false}};
    const Engine::Json paper = {{"id", "Paper"}, {"isUnlocked", false}, {"isPurchased", false}};
    WriteJson("LedgerA_save.json",
              {{"currencyAmount", 20}, {"cleanerData", cleaner}, {"jokerData", joker}, {"paperData", paper}});
    ASSERT_TRUE(Start());
    // The staff were handed the loaded records before they woke, and change them from then on.
    auto* cleanerObject = TestSupport::LevelHarness::Named<Model::Actors::Cleaner>("Cleaner");
    auto* paperObject = TestSupport::LevelHarness::Named<Model::Actors::Paper>("Paper");
    ASSERT_TRUE(cleanerObject && paperObject);
    EXPECT_EQ(cleanerObject->CleanerData(), levelSave->cleanerData);
    EXPECT_TRUE(cleanerObject->IsPurchased().Value());
    EXPECT_FALSE(paperObject->IsUnlocked().Value());
    paperObject->Unlock();
    EXPECT_TRUE(levelSave->paperData->isUnlocked);
    paperObject->IsUnlocked().Value(false);
    Engine::Application::SetPaused(true);
    const Engine::Json values = ReadJson("LedgerA_save.json");
    EXPECT_EQ(values["cleanerData"], cleaner);
    EXPECT_EQ(values["jokerData"], joker);
    EXPECT_EQ(values["paperData"], paper);
    const Engine::OrderedJson written = Engine::OrderedJson::parse(level.Data().Read("LedgerA_save.json"));
    Keys staffKeys;
    for (const auto& [key, value] : written["jokerData"].items())
        staffKeys.push_back(key);
    EXPECT_EQ(staffKeys, (Keys{"id", "isUnlocked", "isPurchased"}));
}

// A level missing one of the four objects whose records the save holds, or holding two, is a
// content error that names the level; nothing of it is read or written, and the game goes on.
TEST_F(LevelSaves,
       ALevelWithoutExactlyOneGateCleanerJokerAndPaperOrWithTwoSlotsOfOneIdIsAContentErrorNamingIt) {
    const std::string designed = level.Content().Read("scenes/LedgerA.scene.json");
    struct Case {
        const char* name;
        const char* removed; // an object taken out, or none
        const char* doubled; // an object listed twice, or none
        const char* fault;
        const char* takesExitId = nullptr; // a slot designed with the exit's id, or none
    };
    const Case cases[] = {
        {"missing cleaner", "Cleaner", nullptr, "it holds 0 active Cleaner"},
        {"missing joker", "Joker", nullptr, "it holds 0 active Joker"},
        {"missing paper carrier", "Paper", nullptr, "it holds 0 active Paper"},
        {"missing gate", "Gate", nullptr, "it holds 0 active NextLevelArea"},
        {"two jokers", nullptr, "Joker", "it holds 2 active Joker"},
        {"two slots with one id", nullptr, nullptr, "slots 'Exit' and 'Run Away Point' both have id 3",
         "Run Away Point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::Reset();
        ClearLog();
        Engine::Json scene = Engine::Json::parse(designed);
        auto& objects = scene["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            if (c.doubled && objects[i]["name"] == c.doubled) {
                objects.push_back(objects[i]);
                break;
            }
        }
        for (auto& o : objects)
            if (c.takesExitId && o["name"] == c.takesExitId) o["components"][0]["SlotData"]["id"] = 3;
        objects.erase(
            std::remove_if(objects.begin(), objects.end(),
                           [&](const Engine::Json& o) { return c.removed && o["name"] == c.removed; }),
            objects.end());
        level.Content().Write("scenes/LedgerA.scene.json", scene.dump());
        WriteJson("LedgerA_save.json", {{"currencyAmount", 20}});
        ASSERT_TRUE(level.LoadBootstrap());
        Tick(TestSupport::LevelHarness::kStartFrames);
        EXPECT_TRUE(
            Logged(Engine::LogLevel::Error, std::string("Level 'LedgerA' cannot be set up: ") + c.fault));
        EXPECT_TRUE(Logged(Engine::LogLevel::Error, "The level scene failed to build"));
        // The runner takes requests again instead of waiting for the load that failed.
        EXPECT_EQ(TestSupport::LevelHarness::Runner()->CurrentState(),
                  Model::GameFlow::GameRunner::State::Gameplay);
        Engine::Runtime::Reset();
        EXPECT_EQ(ReadJson("LedgerA_save.json"), Engine::Json({{"currencyAmount", 20}}));
        EXPECT_EQ(DataFiles(), (std::vector<std::string>{"LedgerA_save.json"}));
    }
}

} // namespace
} // namespace LedgerTest
