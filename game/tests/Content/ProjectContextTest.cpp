// The game-wide context of the bundled content: its installers, the saved game and the runner
// that loads the first level from the bootstrap scene.
#include "Fixtures/FakeStartupServices.h"
#include "support/LevelHarness.h"
#include "support/RuntimeFixture.h"

#include "Bootstrappers/Bootstrapper.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Settings/GameSettings.h"
#include "Events/Levels.h"
#include "Model/Data/GameSaveData.h"
#include "Model/GameFlow/GameRunner.h"

#include <engine/content/Json.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/SystemInfo.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/Time.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

using Model::GameFlow::GameRunner;

namespace {

class ProjectContext : public TestSupport::RuntimeFixture {
protected:
    // Looked up on each call rather than cached, so a test sees whichever container the scene
    // manager holds at that moment.
    Engine::DiContainer& Project() { return Engine::SceneManager::ProjectContainer(); }
    std::filesystem::path Saved(const std::string& name) { return game.Data().File(name); }

    TestSupport::LevelHarness game;
};

// No tick happens here, so everything checked must already exist when the bootstrap load returns.
TEST_F(ProjectContext, BuildsTheGameWideServicesAndOneRunnerBeforeTheFirstFrame) {
    ASSERT_TRUE(game.LoadBootstrap());
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));

    auto runners = Engine::Runtime::FindObjectsOfType<GameRunner>();
    ASSERT_EQ(runners.size(), 1u);
    EXPECT_TRUE(runners[0]->gameObject().IsPersistent());
    // Pointer equality ties the binding to the component found in the scene: resolving must hand
    // back that same runner, not create a second one.
    EXPECT_EQ(runners[0], &Project().Resolve<GameRunner>());
    EXPECT_NE(Project().TryResolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General), nullptr);
    // The broker is bound under an id only, so a lookup without the id finds nothing. Code that
    // forgets the id gets null from TryResolve.
    EXPECT_EQ(Project().TryResolve<Engine::MessageBroker>(), nullptr);
    // Still empty because no level has been entered; the next test sees "Level1" here after two
    // ticks.
    EXPECT_EQ(Project().Resolve<Model::Data::GameSaveData>().currentLevelName, "");
    const auto& levels = Project().Resolve<const CompositionRoot::Settings::GameSettings>().Levels;
    // Asserted rather than expected, since the lines below index the first three entries.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->SceneName(), "Level1");
    EXPECT_EQ(levels[1]->SceneName(), "Level2");
    EXPECT_EQ(levels[2]->SceneName(), "Level3");
    for (const auto& level : levels)
        EXPECT_TRUE(Engine::SceneManager::SceneExists(level->SceneName()));
}

TEST_F(ProjectContext, TheBootstrapSceneLeadsToTheFirstLevelAndTheGateToTheNext) {
    ASSERT_TRUE(game.LoadBootstrap());
    Tick(2);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Level1");
    GameRunner& runner = Project().Resolve<GameRunner>();
    EXPECT_EQ(runner.CurrentState(), GameRunner::State::Gameplay);
    EXPECT_EQ(Project().Resolve<Model::Data::GameSaveData>().currentLevelName, "Level1");

    // The request travels over the same id-bound broker that game code resolves, and one tick is
    // enough for the switch to Level2.
    Project().Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General).Publish(Events::Levels::LoadNextLevelEvent{});
    Tick(1);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Level2");
    // The runner must outlive the scene change without a duplicate appearing beside it.
    EXPECT_EQ(Engine::Runtime::FindObjectsOfType<GameRunner>().size(), 1u);
    // The level left saved itself; the game save names the level being played.
    EXPECT_TRUE(game.Data().Exists("Level1_save.json"));
    // Level2 has been entered but not left, so it has no save file yet.
    EXPECT_FALSE(game.Data().Exists("Level2_save.json"));
    // Parsed values are compared, so whitespace does not matter, but an additional key would fail
    // the check.
    EXPECT_EQ(Engine::Json::parse(game.Data().Read("gameSave.json")),
              Engine::Json({{"currentLevelName", "Level2"}}));
}

TEST_F(ProjectContext, TheGameSaveChoosesTheLevelAndAnUnreadableOneIsSetAside) {
    struct Case {
        const char* save;
        const char* level;
        bool setAside;
    };
    // A file is set aside when its text is cut short or the name has the wrong type. An unknown
    // key is ignored, and a well-formed file naming a level that does not exist falls back to
    // Level1 while staying in place.
    const std::vector<Case> cases = {
        {R"({"currentLevelName": "Level2"})", "Level2", false},
        {R"({"currentLevelName": "Level3", "playTime": 12})", "Level3", false},
        {R"({"currentLevelName": "Level)", "Level1", true},
        {R"({"currentLevelName": ["Level2"]})", "Level1", true},
        {R"({"currentLevelName": "Level9"})", "Level1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        // The data folder is shared by all rounds. The fourth case leaves a .corrupt file behind,
        // which would fail the fifth case, where none is expected.
        game.Data().Remove("gameSave.json.corrupt");
        game.Data().Write("gameSave.json", c.save);
        // Drops the errors of the previous round, so the log check below judges this save alone.
        ClearLog();
        ASSERT_TRUE(game.LoadBootstrap());
        Tick(2);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), c.level);
        EXPECT_EQ(game.Data().Exists("gameSave.json.corrupt"), c.setAside);
        // Setting aside moves the file: the .corrupt name appears and the original is gone. After
        // two ticks no new gameSave.json has been written in its place, even though Level1 is
        // running.
        EXPECT_EQ(game.Data().Exists("gameSave.json"), !c.setAside);
        EXPECT_EQ(Logs().Contains(Engine::LogLevel::Error, Saved("gameSave.json").string()), c.setAside);
        // Tears the runtime down so the next case starts from the bootstrap scene again.
        Engine::Runtime::Reset();
    }
}

TEST_F(ProjectContext, OneBootstrapperStartsTheServicesForTheWholeRunAndItsHideNoticesStopTheLevelsTime) {
    // Created before the game starts and kept to the end of the test, so its journal covers the
    // start and the move to Level2.
    StartupTest::FakeStartupServices services;
    ASSERT_TRUE(game.Start());
    services.social->FinishInit(true);
    auto& broker = Project().Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    broker.Publish(Events::Levels::LoadNextLevelEvent{});
    // The checks below mean something only after a scene change, so the test stops here if Level2
    // is not reached.
    ASSERT_TRUE(UpdateUntil([] { return Engine::SceneManager::GetActiveScene().Name() == "Level2"; }, 5));

    auto bootstrappers = Engine::Runtime::FindObjectsOfType<Bootstrappers::Bootstrapper>();
    ASSERT_EQ(bootstrappers.size(), 1u);
    EXPECT_TRUE(bootstrappers[0]->gameObject().IsPersistent());
    // The journal spans two levels, so a service started again on entering Level2 would count 2.
    EXPECT_EQ(std::count(services.journal.begin(), services.journal.end(), "attribution.Start"), 1);
    EXPECT_EQ(std::count(services.journal.begin(), services.journal.end(), "social.Initialize"), 1);
    EXPECT_EQ(game.Data().Read(Engine::SystemInfo::kDeviceIdFile),
              Engine::SystemInfo::DeviceUniqueIdentifier() + "\n");

    // The argument tells whether the game is shown: false stops time and true lets it run again.
    services.social->HideGame(false);
    const double before = Engine::Time::TotalTime();
    Tick(60);
    // Exact equality is intended: not even one of the 60 frames may add to the total.
    EXPECT_EQ(Engine::Time::TotalTime(), before);
    services.social->HideGame(true);
    Tick(1);
    EXPECT_GT(Engine::Time::TotalTime(), before);
}

} // namespace
