// The headless runner with the bundled content, run in-process: it starts from the bootstrap
// scene and plays the level that the game save names.
#include "HeadlessRunner.h"

#include <engine/content/Json.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include <string>
#include <vector>

namespace {

using AppTest::HeadlessRunner;

TEST_F(HeadlessRunner, WithoutASaveItPlaysTheFirstLevelAndSavesItWhenTheRunEnds) {
    Engine::Json summary = RunTwoSeconds();
    // The bundled content builds cleanly: any error here is a content or wiring fault.
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
    EXPECT_EQ(summary["activeScene"], "Level1");
    EXPECT_EQ(summary["frames"], 120);
    // Leaving the level at the end of the run writes its save, its statistics and the game save;
    // the start-up services keep the device identifier beside them.
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Level1_save.json", "Level1_stats.json", "deviceId.txt",
                                                     "gameSave.json"}));
    EXPECT_EQ(Engine::Json::parse(_data.Read("gameSave.json")),
              Engine::Json({{"currentLevelName", "Level1"}}));
}

TEST_F(HeadlessRunner, ItResumesTheLevelThatTheGameSaveNames) {
    WriteSave(R"({"currentLevelName": "Level2"})");
    EXPECT_EQ(RunTwoSeconds()["activeScene"], "Level2");
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Level2_save.json", "Level2_stats.json", "deviceId.txt",
                                                     "gameSave.json"}));
}

TEST_F(HeadlessRunner, ACorruptGameSaveStartsTheFirstLevelAndIsKeptAside) {
    const std::string corrupt = R"({"currentLevelName": "Lev)";
    WriteSave(corrupt);
    EXPECT_EQ(RunTwoSeconds()["activeScene"], "Level1");
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Level1_save.json", "Level1_stats.json", "deviceId.txt",
                                                     "gameSave.json",
                                                     "gameSave.json.corrupt"}));
    EXPECT_EQ(_data.Read("gameSave.json.corrupt"), corrupt);
}

TEST_F(HeadlessRunner, AQuitRequestEndsTheRunAfterThatFrame) {
    // A frame service stays for the whole process; this one acts only while a count is set.
    static int framesUntilQuit = 0;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Runtime::AddFrameHook([] {
            if (framesUntilQuit > 0 && --framesUntilQuit == 0) Engine::Application::Quit();
        });
    }
    framesUntilQuit = 30;
    Engine::Json summary = RunTwoSeconds();
    EXPECT_EQ(summary["frames"], 30);
}

} // namespace

TEST_F(HeadlessRunner, UnservedCustomersArriveAndGiveUpTheSameWayForTheSameSeed) {
    Engine::Json first = RunSeconds(120.0, 1);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
    // A customer about every five seconds, each giving up after its five-second wait.
    EXPECT_GE(first["customersSpawned"].get<int>(), 20);
    EXPECT_GE(first["customersMissed"].get<int>(), first["customersSpawned"].get<int>() - 3);
    EXPECT_EQ(first["customersServed"], 0);
    EXPECT_EQ(first["currencyPaid"], 0);
    Engine::Runtime::Reset();
    EXPECT_EQ(RunSeconds(120.0, 1), first);
}

TEST(WindowSizeOption, ReadsWidthByHeightAndRefusesTheRest) {
    EXPECT_EQ(App::ParseWindowSize("540x960"), std::make_pair(540, 960));
    EXPECT_EQ(App::ParseWindowSize("1280X720"), std::make_pair(1280, 720));
    for (const char* bad : {"", "540", "540x", "x960", "540x960x2", "-540x960", "10x10", "540*960", "99999x99999"})
        EXPECT_FALSE(App::ParseWindowSize(bad)) << bad;
}

TEST(ContentDiscovery, AnInstalledGameFindsTheContentUnderItsPrefix) {
    TestSupport::TempFolder prefix;
    prefix.Write("bin/comfort-station", "");
    prefix.Write("share/comfort-station/content/scenes/Bootstrap.scene.json", R"({"objects": []})");
    auto found = App::FindContent(prefix.File("bin/comfort-station"));
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, std::filesystem::weakly_canonical(prefix.File("share/comfort-station/content")));
}
