// Save records, their JSON form and the save loader: the file rule, safe replacement and
// unreadable files.
#include "support/RuntimeFixture.h"

#include "Model/Data/GameSaveData.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/DataManaging/SaveLoader.h"

#include <engine/content/Files.h>
#include <engine/content/Json.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

using Model::Data::CustomerSlotData;
using Model::Data::GameSaveData;
using Model::Data::LevelSaveData;
using Model::DataManaging::SaveLoader;

namespace {

// Returns the keys in iteration order. That says something about the written text only because
// callers parse it as OrderedJson; a JSON type that sorts its keys would hide a change of order.
std::vector<std::string> KeysOf(const Engine::OrderedJson& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Values are picked to differ from a new record where it matters, such as 130 against the default
// 45, so a field lost on the way shows up. Slots 0 and 1 are bought and unlocked, slot 2 is only
// unlocked. The cleaner is unlocked but not bought and the paper bought but not unlocked, which
// would expose swapped flags. The gate and staff records are filled in without being created, so a
// default LevelSaveData must already own them.
LevelSaveData SampleLevelSave() {
    LevelSaveData save;
    save.currencyAmount = 130;
    for (int32_t id = 0; id < 3; ++id)
        save.slotsData.push_back(std::make_shared<CustomerSlotData>(CustomerSlotData{id, id < 2, id < 3}));
    save.nextLevelAreaData->id = "Gate";
    save.nextLevelAreaData->isUnlocked = true;
    save.handicappedUnlocked = true;
    save.cleanerData->id = "Cleaner";
    save.cleanerData->isUnlocked = true;
    save.jokerData->id = "Joker";
    save.paperData->id = "Paper";
    save.paperData->isPurchased = true;
    return save;
}

class SaveFiles : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Called for its effect, as the result is dropped. The loader's paths are expected to lie
        // in this folder, which is why the helpers below can look at the same files.
        DataFolder();
    }
    std::filesystem::path File(const std::string& name) { return DataFolder().File(name); }
    std::string Read(const std::string& name) { return DataFolder().Read(name); }
    void Write(const std::string& name, const std::string& text) { DataFolder().Write(name, text); }
    // Counts the files directly in the data folder whose names the engine recognises as
    // temporaries of a replacing write. Zero after a save, good or failed, means that nothing was
    // left behind.
    int Temporaries() {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(DataFolder().Path()))
            n += Engine::IsReplaceTemporary(e.path().filename().string());
        return n;
    }
    SaveLoader _loader;
};

TEST_F(SaveFiles, WrittenRecordsKeepTheFieldOrderOfTheFormat) {
    // Save names start with a slash and carry no extension: "/Level1_save" becomes
    // Level1_save.json in the data folder.
    ASSERT_TRUE(_loader.SaveToFile("/Level1_save", SampleLevelSave()));
    ASSERT_TRUE(_loader.SaveToFile("/gameSave", GameSaveData{"Level1"}));

    std::string text = Read("Level1_save.json");
    auto level = Engine::OrderedJson::parse(text);
    using Keys = std::vector<std::string>;
    EXPECT_EQ(KeysOf(level), (Keys{"currencyAmount", "slotsData", "nextLevelAreaData", "handicappedUnlocked",
                                   "cleanerData", "jokerData", "paperData"}));
    EXPECT_EQ(KeysOf(level["slotsData"][0]), (Keys{"id", "isPurchased", "isUnlocked"}));
    EXPECT_EQ(KeysOf(level["nextLevelAreaData"]), (Keys{"id", "isPurchased", "isUnlocked"}));
    // Staff records put isUnlocked before isPurchased, the reverse of slots and the gate, so the
    // two key lists cannot be merged.
    for (const char* staff : {"cleanerData", "jokerData", "paperData"})
        EXPECT_EQ(KeysOf(level[staff]), (Keys{"id", "isUnlocked", "isPurchased"})) << staff;
    // Indented, one member per line.
    EXPECT_NE(text.find("{\n    \"currencyAmount\": 130,\n"), std::string::npos) << text;

    auto game = Engine::OrderedJson::parse(Read("gameSave.json"));
    // Compares the whole object, so an extra member in the game save fails here too.
    EXPECT_EQ(game, Engine::OrderedJson({{"currentLevelName", "Level1"}}));
}

TEST_F(SaveFiles, ALevelSaveReadsBackAsItWasWritten) {
    LevelSaveData fresh;
    // Pins the defaults first. They show that the 130, the slots and the flag read back below come
    // from the file and not from a new record.
    EXPECT_EQ(fresh.currencyAmount, 45);
    EXPECT_TRUE(fresh.slotsData.empty());
    EXPECT_FALSE(fresh.handicappedUnlocked);

    LevelSaveData written = SampleLevelSave();
    ASSERT_TRUE(_loader.SaveToFile("/Level1_save", written));
    auto read = _loader.LoadRecord<LevelSaveData>("/Level1_save");
    // Stops the test when nothing was read, since the lines below dereference the result. The size
    // check further down guards the indexing in the same way.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->currencyAmount, 130);
    ASSERT_EQ(read->slotsData.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read->slotsData[i]->id, written.slotsData[i]->id);
        EXPECT_EQ(read->slotsData[i]->isPurchased, written.slotsData[i]->isPurchased);
        EXPECT_EQ(read->slotsData[i]->isUnlocked, written.slotsData[i]->isUnlocked);
    }
    EXPECT_EQ(read->nextLevelAreaData->id, "Gate");
    EXPECT_TRUE(read->nextLevelAreaData->isUnlocked);
    EXPECT_FALSE(read->nextLevelAreaData->isPurchased);
    EXPECT_TRUE(read->handicappedUnlocked);
    EXPECT_EQ(read->cleanerData->id, "Cleaner");
    EXPECT_TRUE(read->cleanerData->isUnlocked);
    EXPECT_EQ(read->jokerData->id, "Joker");
    EXPECT_TRUE(read->paperData->isPurchased);
    // Nothing is left beside the save.
    EXPECT_EQ(Temporaries(), 0);
}

TEST_F(SaveFiles, MissingKeysTakeTheirDefaultsAndUnknownKeysAreIgnored) {
    // The file leaves out the balance, the flag isPurchased and most of the records, adds the
    // unknown keys "colour" and "version" at two depths, and gives null for a record.
    Write("Level2_save.json",
          R"({"slotsData": [{"id": 0, "isUnlocked": true, "colour": "red"}], "version": 7,
                            "cleanerData": null})");
    auto read = _loader.LoadRecord<LevelSaveData>("/Level2_save");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->currencyAmount, 45);
    ASSERT_EQ(read->slotsData.size(), 1u);
    EXPECT_TRUE(read->slotsData[0]->isUnlocked);
    EXPECT_FALSE(read->slotsData[0]->isPurchased);
    // A null or absent record still yields an object with default values, so users of a loaded
    // save can dereference these pointers.
    ASSERT_TRUE(read->nextLevelAreaData && read->cleanerData && read->jokerData && read->paperData);
    EXPECT_EQ(read->cleanerData->id, "");
    // Leniency must not count as damage: a file with gaps or extra keys stays where it is.
    EXPECT_FALSE(std::filesystem::exists(File("Level2_save.json.corrupt")));
}

TEST_F(SaveFiles, AFileThatCannotBeParsedIsMovedAsideAndReadsAsNothing) {
    ASSERT_TRUE(_loader.SaveToFile("/Level1_save", SampleLevelSave()));
    // Half of a real save is used for the truncated case, so the text starts out right and breaks
    // off in the middle.
    const std::string valid = Read("Level1_save.json");
    struct Case {
        const char* what;
        std::string text;
    };
    // Apart from the truncated one, these are all well-formed JSON of the wrong shape. 2147483648
    // and -2147483649 lie one step outside int32_t and must not wrap, nor may 45.5 be cut to 45.
    // One wrong value, even deep in a slot, rejects the whole file; no half-filled record is
    // returned.
    const std::vector<Case> cases = {
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"not an object", "[1, 2, 3]"},
        {"balance as text", R"({"currencyAmount": "45"})"},
        {"balance beyond 32 bits", R"({"currencyAmount": 2147483648})"},
        {"balance below 32 bits", R"({"currencyAmount": -2147483649})"},
        {"balance with a fraction", R"({"currencyAmount": 45.5})"},
        {"slot id as text", R"({"slotsData": [{"id": "0"}]})"},
        {"slots not a list", R"({"slotsData": {"id": 0}})"},
        {"flag as a number", R"({"cleanerData": {"isUnlocked": 1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the next bad file would be set aside under a numbered name, and the check
        // of the .corrupt text would read the copy from the case before.
        std::filesystem::remove(File("Level1_save.json.corrupt"));
        Write("Level1_save.json", c.text);
        Engine::ScopedLogCapture log;
        EXPECT_FALSE(_loader.LoadRecord<LevelSaveData>("/Level1_save"));
        EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, File("Level1_save.json").string()));
        // The file is moved, not copied: its old name is free again and the copy holds the same
        // text, so it can still be examined or repaired.
        EXPECT_FALSE(std::filesystem::exists(File("Level1_save.json")));
        EXPECT_EQ(Read("Level1_save.json.corrupt"), c.text);
    }

    // The same treatment for the other record type. The message also names the key and the type
    // that was expected.
    Write("gameSave.json", R"({"currentLevelName": 2})");
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(_loader.LoadRecord<GameSaveData>("/gameSave"));
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "'currentLevelName': expected a string"));
    EXPECT_TRUE(std::filesystem::exists(File("gameSave.json.corrupt")));
}

TEST_F(SaveFiles, ACopySetAsideEarlierIsNotReplacedByALaterOne) {
    // Each load moves gameSave.json away, so every round writes a new one. The copies take the
    // first free name: .corrupt, then .corrupt.1, then .corrupt.2.
    for (const char* text : {"first bad", "second bad", "third bad"}) {
        Write("gameSave.json", text);
        Engine::ScopedLogCapture log;
        EXPECT_FALSE(_loader.LoadRecord<GameSaveData>("/gameSave"));
    }
    EXPECT_EQ(Read("gameSave.json.corrupt"), "first bad");
    EXPECT_EQ(Read("gameSave.json.corrupt.1"), "second bad");
    EXPECT_EQ(Read("gameSave.json.corrupt.2"), "third bad");
}

TEST_F(SaveFiles, ASetAsideNeverReplacesAFileEvenWhenAThousandAreThere) {
    // Together with the loop this occupies 1000 names: .corrupt and .corrupt.1 to .corrupt.999.
    // The next free one is .corrupt.1000, so a search that gave up after a fixed number of tries
    // would fail here.
    Write("gameSave.json.corrupt", "copy");
    for (int n = 1; n < 1000; ++n)
        Write("gameSave.json.corrupt." + std::to_string(n), "copy " + std::to_string(n));
    Write("gameSave.json", "newest bad");
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(_loader.LoadRecord<GameSaveData>("/gameSave"));
    EXPECT_EQ(Read("gameSave.json.corrupt.999"), "copy 999");
    EXPECT_EQ(Read("gameSave.json.corrupt.1000"), "newest bad");
    EXPECT_FALSE(std::filesystem::exists(File("gameSave.json")));
}

TEST_F(SaveFiles, AnOversizedSaveIsSetAsideUnread) {
    // 2 << 20 is 2097152 characters. The text is otherwise a valid game save, so its size is the
    // only ground for refusing it.
    const std::string huge = "{\"currentLevelName\": \"" + std::string(2 << 20, 'x') + "\"}";
    Write("gameSave.json", huge);
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(_loader.LoadRecord<GameSaveData>("/gameSave"));
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "larger than"));
    EXPECT_EQ(Read("gameSave.json.corrupt"), huge);
    // An oversized save is handled like a damaged one: it is set aside and the game goes on, with
    // no exit code set.
    EXPECT_EQ(Engine::Application::ExitCode(), 0);
}

TEST_F(SaveFiles, ASaveThatCannotBeOpenedIsLeftAloneNeverOverwrittenAndStopsTheGame) {
    // A folder under the save's name exists but cannot be read as a file. Unlike removed read
    // permission, this also holds when the tests run as root.
    std::filesystem::create_directory(File("Level1_save.json"));
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(_loader.LoadRecord<LevelSaveData>("/Level1_save"));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(
        log->Contains(Engine::LogLevel::Error, "Level1_save.json cannot be opened (a folder, not a file)"));
    // A save that cannot be opened must not pass for a missing one, or the game would go on from
    // default values and later write them over the player's progress. So a quit is requested with
    // exit code 2.
    EXPECT_EQ(Engine::Application::ExitCode(), 2);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    // Even once the folder is gone, this run never writes a fresh record in its place.
    std::filesystem::remove(File("Level1_save.json"));
    // The path could be written again by now, so the refusal comes from remembering the failed
    // load.
    EXPECT_FALSE(_loader.SaveToFile("/Level1_save", LevelSaveData{}));
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, "Not saving"));
    EXPECT_FALSE(std::filesystem::exists(File("Level1_save.json")));
    EXPECT_FALSE(std::filesystem::exists(File("Level1_save.json.corrupt")));
}

TEST_F(SaveFiles, AMissingOrEmptyFileReadsAsNothingWithoutComplaint) {
    // One capture spans the missing and the empty file, and the check for no entries covers every
    // log level, not just errors.
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(_loader.LoadRecord<GameSaveData>("/gameSave"));
    EXPECT_EQ(_loader.LoadFromFile("/gameSave"), "");
    Write("gameSave.json", "");
    EXPECT_FALSE(_loader.LoadRecord<GameSaveData>("/gameSave"));
    // An empty file holds nothing worth keeping aside, so it stays in place.
    EXPECT_TRUE(std::filesystem::exists(File("gameSave.json")));
    EXPECT_TRUE(log->Entries().empty());

    Write("gameSave.json", R"({"currentLevelName": "Level3"})");
    // LoadFromFile hands back the text as it stands, without parsing or reformatting it.
    EXPECT_EQ(_loader.LoadFromFile("/gameSave"), R"({"currentLevelName": "Level3"})");
}

TEST_F(SaveFiles, SaveFileNamesFollowThePathRuleAndNothingElseBecomesAPath) {
    EXPECT_EQ(SaveLoader::PathOf("/gameSave"),
              std::filesystem::path(DataFolder().Path().string() + "/gameSave.json"));
    EXPECT_EQ(SaveLoader::PathOf("/Level1_save"),
              std::filesystem::path(DataFolder().Path().string() + "/Level1_save.json"));
    // A valid name is one slash followed by a plain name. These break the rule in turn: no slash,
    // nothing after it, a step to the parent folder, a second slash, a dot, and no text at all.
    for (const char* bad : {"gameSave", "/", "/../gameSave", "/a/b", "/a.b", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SaveLoader::PathOf(bad));
        Engine::ScopedLogCapture log;
        EXPECT_FALSE(_loader.SaveToFile(bad, GameSaveData{"Level1"}));
        EXPECT_EQ(_loader.LoadFromFile(bad), "");
        // One error from the save and one from the load. PathOf ran before the capture began, so
        // it adds nothing to this count.
        EXPECT_EQ(log->Count(Engine::LogLevel::Error), 2u);
    }
}

TEST_F(SaveFiles, AWriteIntoAFolderThatCannotExistFailsAndIsReported) {
    // The data folder's parent is a regular file: no one, root included, can create files there.
    Write("plain-file", "x");
    // Moves only the place where the loader writes. File and Read still refer to the test's own
    // folder, which is how plain-file can be checked at the end.
    Engine::Application::PersistentDataPath(File("plain-file") / "saves");
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(_loader.SaveToFile("/gameSave", GameSaveData{"Level2"}));
    std::string target = (File("plain-file") / "saves").string() + "/gameSave.json";
    bool named = false;
    // Both texts must stand in the same message. Two separate Contains checks could be satisfied
    // by two unrelated errors.
    for (const auto& message : log->Messages(Engine::LogLevel::Error))
        named = named || (message.find("Cannot save " + target) != std::string::npos &&
                          message.find("Not a directory") != std::string::npos);
    EXPECT_TRUE(named);
    EXPECT_EQ(Read("plain-file"), "x");
}

TEST_F(SaveFiles, AWriteThatFailsHalfwayKeepsThePreviousSave) {
    ASSERT_TRUE(_loader.SaveToFile("/Level1_save", LevelSaveData{}));
    const std::string before = Read("Level1_save.json");

    LevelSaveData bigger = SampleLevelSave();
    // Ids 3 to 199 join the three sample slots, 200 in all, which makes the save far longer than
    // the limit of 256 bytes set below.
    for (int32_t id = 3; id < 200; ++id)
        bigger.slotsData.push_back(std::make_shared<CustomerSlotData>(CustomerSlotData{id}));

    // A file size limit makes the write fail part way through, like a full disk; it binds root too.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG instead, "File too large", and the loader can report it.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights.
    limited.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    Engine::ScopedLogCapture log;
    // The result is kept and checked later, because the limit binds the whole process: output from
    // a failing check could be cut off too if it goes to a file. Limit and handler are therefore
    // restored first.
    bool saved = _loader.SaveToFile("/Level1_save", bigger);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Cannot save " + File("Level1_save.json").string()));
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "File too large"));
    // The old text survives byte for byte and no temporary remains, so a failed write must neither
    // touch the save itself nor leave its partial output behind.
    EXPECT_EQ(Read("Level1_save.json"), before);
    EXPECT_EQ(Temporaries(), 0);
    // The game goes on: the next save succeeds.
    EXPECT_TRUE(_loader.SaveToFile("/Level1_save", bigger));
    EXPECT_EQ(_loader.LoadRecord<LevelSaveData>("/Level1_save")->slotsData.size(), 200u);
}

} // namespace
