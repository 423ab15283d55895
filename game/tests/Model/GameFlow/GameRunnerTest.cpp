// The level runner: which level it loads at start-up and when the gate is bought, and how its
// state machine follows the scene loads.
#include "support/RuntimeFixture.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Settings/GameSettings.h"
#include "Events/Levels.h"
#include "Model/Data/GameSaveData.h"
#include "Model/GameFlow/GameRunner.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/content/Json.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

using CompositionRoot::Settings::GameSettings;
using CompositionRoot::Settings::LevelSettings;
using Model::GameFlow::GameRunner;
using State = GameRunner::State;

namespace {

// Sits in every test level and notes each level that is built.
class FlowLoadProbe : public Engine::Component {
public:
    // One list shared by all probes, whichever scene they sit in. It belongs to no scene or
    // runtime, so it outlives Engine::Runtime::Reset and has to be cleared by hand.
    static std::vector<std::string>& Loaded() {
        static std::vector<std::string> loaded;
        return loaded;
    }

protected:
    // Reads the name from the active scene, so the new scene must already be the active one when
    // its components awake. A scene loaded twice appears twice.
    void Awake() override { Loaded().push_back(Engine::SceneManager::GetActiveScene().Name()); }
};

LevelSettings Level(const std::string& sceneName) {
    LevelSettings settings;
    from_json(Engine::Json{{"SceneName", sceneName}}, settings);
    return settings;
}

// Broker, save and settings are members of the fixture and are bound by address. They keep their
// contents when a test resets the runtime and builds a second runner, so such a test must set them
// again itself.
class GameRunnerFlow : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        DataFolder();
        UseContent(std::filesystem::path(CS_TEST_DATA_DIR) / "GameFlow");
        // The probe has to be registered before the first scene that contains it is built.
        Engine::ComponentRegistry::Instance().Register<FlowLoadProbe>();
        FlowLoadProbe::Loaded().clear();
        UseLevels({"FlowA", "FlowB", "FlowC"});
    }

    void UseLevels(const std::vector<std::string>& names) {
        _levels.clear();
        _settings.Levels.clear();
        for (const auto& n : names)
            _levels.push_back(Level(n));
        // A second loop, because these are pointers into _levels: taken while that vector was
        // still growing, they would dangle after a reallocation. For the same reason _levels must
        // not change while a runner uses the settings.
        for (const auto& l : _levels)
            _settings.Levels.push_back(&l);
    }

    // Binds the runner's services game-wide and creates it as the project context does.
    GameRunner& CreateRunner() {
        Engine::DiContainer& project = Engine::SceneManager::ProjectContainer();
        project.Bind<Engine::MessageBroker>()
            .WithId(CompositionRoot::BindingIds::General)
            .FromInstance(&_broker)
            .AsCached();
        project.Bind<Model::Data::GameSaveData>().FromInstance(&_save).AsSingle();
        project.Bind<GameSettings>().FromInstance(&_settings).AsSingle();
        project.Bind<GameRunner>().FromNewComponentOnNewGameObject<GameRunner>().AsSingle().NonLazy();
        // Creates the runner now, since its binding is marked NonLazy. The Resolve after it
        // returns that same single instance. Binding happens on each call, so a test that calls
        // CreateRunner again resets the runtime in between.
        project.ResolveNonLazy();
        return project.Resolve<GameRunner>();
    }

    // Start-up to the first level played.
    GameRunner& StartPlaying() {
        GameRunner& runner = CreateRunner();
        // The first frame gets as far as LoadingLevel, the second builds the scene and enters
        // Gameplay.
        Tick(2);
        return runner;
    }

    Engine::MessageBroker _broker;
    Model::Data::GameSaveData _save;
    // Owns the level settings; _settings.Levels only points at them.
    std::vector<LevelSettings> _levels;
    GameSettings _settings;
};

TEST_F(GameRunnerFlow, TheFirstFrameEndsLoadingTheFirstLevelAndTheNextFinishesIt) {
    GameRunner& runner = CreateRunner();
    // Creating the runner loads nothing yet; its state machine moves with the first frame.
    EXPECT_EQ(runner.CurrentState(), State::Initial);
    Tick(1);
    EXPECT_EQ(runner.CurrentState(), State::LoadingLevel);
    // LoadingLevel means the load has been asked for. No component of the scene exists until the
    // next frame.
    EXPECT_TRUE(FlowLoadProbe::Loaded().empty());
    Tick(1);
    EXPECT_EQ(runner.CurrentState(), State::Gameplay);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "FlowA");
    EXPECT_EQ(FlowLoadProbe::Loaded(), std::vector<std::string>{"FlowA"});
}

TEST_F(GameRunnerFlow, EachLevelBuiltIsAnnouncedOnceItsPlayBegins) {
    // FlowBroken is a scene whose load begins but whose build fails, unlike FlowMissing in later
    // tests, whose load cannot even begin.
    UseLevels({"FlowA", "FlowBroken", "FlowB"});
    std::vector<std::string> announced;
    Engine::CompositeDisposable subscriptions;
    // Subscribed before the runner exists, so that the first level's announcement is heard too.
    subscriptions.Add(_broker.Receive<Events::Levels::LevelLoadedEvent>().Subscribe(
        [&](const Events::Levels::LevelLoadedEvent& e) {
            announced.push_back(e.SceneName);
            // Listeners may rely on the announced scene being the active one already.
            EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), e.SceneName);
        }));
    GameRunner& runner = CreateRunner();
    Tick(1);
    EXPECT_TRUE(announced.empty());
    Tick(1);
    EXPECT_EQ(announced, std::vector<std::string>{"FlowA"});
    EXPECT_EQ(runner.CurrentState(), State::Gameplay);

    // A scene that fails to build is no level being played.
    Engine::ScopedLogCapture log;
    // The next level is looked up from this name: after FlowA comes FlowBroken.
    _save.currentLevelName = "FlowA";
    _broker.Publish(Events::Levels::LoadNextLevelEvent{});
    Tick(2);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "The level scene failed to build"));
    EXPECT_EQ(announced, std::vector<std::string>{"FlowA"});
    // The name is not set by hand this time. The failed load already left FlowBroken in the game
    // save, so the request moves on to FlowB instead of trying the broken scene again.
    _broker.Publish(Events::Levels::LoadNextLevelEvent{});
    Tick(2);
    EXPECT_EQ(announced, (std::vector<std::string>{"FlowA", "FlowB"}));
    subscriptions.Dispose();
}

TEST_F(GameRunnerFlow, StartsAtTheSavedLevel) {
    // Must be set before the first frame, when the runner picks its level.
    _save.currentLevelName = "FlowB";
    StartPlaying();
    EXPECT_EQ(FlowLoadProbe::Loaded(), std::vector<std::string>{"FlowB"});
}

TEST_F(GameRunnerFlow, ASavedNameThatIsNoLevelStartsTheFirstLevelWithAWarning) {
    // An unknown name, a wrong letter case, a relative path to a scene and an absolute path. The
    // saved text is only compared with the listed names and never used as a path, so all four fall
    // back to FlowA.
    for (const char* saved : {"Nowhere", "flowb", "../scenes/FlowB", "/etc/passwd"}) {
        SCOPED_TRACE(saved);
        _save.currentLevelName = saved;
        GameRunner& runner = CreateRunner();
        Engine::ScopedLogCapture log;
        Tick(2);
        EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, std::string("The saved level '") + saved + "'"));
        EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
        EXPECT_EQ(runner.CurrentState(), State::Gameplay);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "FlowA");
        // Ends the old runner, so the reference above is dead from here on, and lets the next
        // round bind everything again.
        Engine::Runtime::Reset();
    }
}

TEST_F(GameRunnerFlow, TheNextLevelFollowsTheSavedOneInTheList) {
    // No frame is run in this test: the answer depends only on the save and the level list, and
    // asking for it starts no load.
    GameRunner& runner = CreateRunner();
    struct Case {
        const char* current;
        const char* next;
    };
    const std::vector<Case> cases = {
        {"FlowA", "FlowB"},                       // first
        {"FlowB", "FlowC"},                       // middle
        {"FlowC", "FlowC"},                       // last: the same level again
        {"Nowhere", "FlowA"},                     // unknown: the first
        {"", "FlowA"},        {"flowa", "FlowA"}, // compared exactly
    };
    for (const Case& c : cases) {
        _save.currentLevelName = c.current;
        EXPECT_EQ(runner.GetNextLevelName(), c.next) << "after '" << c.current << "'";
    }
}

TEST_F(GameRunnerFlow, TwoRequestsForTheNextLevelInOneFrameStartOneLoad) {
    GameRunner& runner = StartPlaying();
    // A Ref shows whether the runner still exists after the level change, which the plain
    // reference cannot tell.
    Engine::Ref<GameRunner> alive(&runner);
    _save.currentLevelName = "FlowA"; // as the level's own save binding records it
    _broker.Publish(Events::Levels::LoadNextLevelEvent{});
    // Arrives in state LoadingLevel and is dropped. Had it been followed, the save already naming
    // FlowB would have led on to FlowC and skipped a level.
    _broker.Publish(Events::Levels::LoadNextLevelEvent{});
    EXPECT_EQ(runner.CurrentState(), State::LoadingLevel);
    // The game save names the level being loaded from the moment its load begins.
    EXPECT_EQ(_save.currentLevelName, "FlowB");
    // Read from disk before any frame has run, so the file is written during the Publish call
    // itself.
    EXPECT_EQ(Engine::Json::parse(DataFolder().Read("gameSave.json")),
              Engine::Json({{"currentLevelName", "FlowB"}}));
    // The level being left goes on until the frame ends.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "FlowA");
    // More frames than one load needs, which gives a wrongly started second load time to show up
    // in the list.
    Tick(4);
    EXPECT_EQ(runner.CurrentState(), State::Gameplay);
    EXPECT_EQ(FlowLoadProbe::Loaded(), (std::vector<std::string>{"FlowA", "FlowB"}));

    // The runner outlives the level and still listens.
    ASSERT_TRUE(alive);
    _save.currentLevelName = "FlowB";
    _broker.Publish(Events::Levels::LoadNextLevelEvent{});
    // One frame is enough here, as the request starts the load at once; at start-up a frame passes
    // before the load begins.
    Tick(1);
    EXPECT_EQ(FlowLoadProbe::Loaded(), (std::vector<std::string>{"FlowA", "FlowB", "FlowC"}));
}

TEST_F(GameRunnerFlow, AnEmptyLevelListIsReportedAtStartUpAndLoadsNothing) {
    UseLevels({});
    Engine::ScopedLogCapture log;
    GameRunner& runner = StartPlaying();
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "GameSettings lists no levels"));
    // The runner stops at Start and does not enter LoadingLevel, where it would wait for a scene
    // that never comes. A request made in this state loads nothing either.
    EXPECT_EQ(runner.CurrentState(), State::Start);
    _broker.Publish(Events::Levels::LoadNextLevelEvent{});
    Tick(2);
    EXPECT_TRUE(FlowLoadProbe::Loaded().empty());
    EXPECT_FALSE(Engine::SceneManager::GetActiveScene().IsValid());
}

TEST_F(GameRunnerFlow, ALevelThatCannotBeLoadedLeavesTheCurrentOnePlaying) {
    UseLevels({"FlowA", "FlowMissing"});
    GameRunner& runner = StartPlaying();
    _save.currentLevelName = "FlowA";
    // The second attempt shows that a failed one leaves the runner listening, and that the error
    // is reported each time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Engine::ScopedLogCapture log;
        _broker.Publish(Events::Levels::LoadNextLevelEvent{});
        // Checked before any frame runs: the failure is known within the Publish call, so the
        // current level is never left.
        EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Level 'FlowMissing' could not be loaded"));
        Tick(2);
        EXPECT_EQ(runner.CurrentState(), State::Gameplay);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "FlowA");
    }
    EXPECT_EQ(FlowLoadProbe::Loaded(), std::vector<std::string>{"FlowA"});
    // The save names a new level only when its load really begins. Here it still names FlowA and
    // no file was written, so a restart would not end up at the missing level.
    EXPECT_EQ(_save.currentLevelName, "FlowA");
    EXPECT_FALSE(DataFolder().Exists("gameSave.json"));
}

TEST_F(GameRunnerFlow, AFirstLevelThatCannotBeLoadedOrBuiltStillLetsLaterRequestsIn) {
    struct Case {
        const char* first;
        const char* expected;
    };
    // The first level's load cannot begin, the second's begins but its build fails. Both must end
    // in Gameplay, the state in which requests are heard.
    const Case cases[] = {
        {"FlowMissing", "Level 'FlowMissing' could not be loaded"},
        {"FlowBroken", "The level scene failed to build"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first);
        // Comes before UseLevels, which destroys the level settings the previous runner was
        // pointed at. The probe's list and the saved name survive a reset, so they are cleared
        // separately.
        Engine::Runtime::Reset();
        FlowLoadProbe::Loaded().clear();
        _save.currentLevelName.clear();
        UseLevels({k.first, "FlowA"});
        Engine::ScopedLogCapture log;
        GameRunner& runner = StartPlaying();
        EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, k.expected));
        EXPECT_EQ(runner.CurrentState(), State::Gameplay);
        // Not stuck in loading: the next request is heard.
        _save.currentLevelName = k.first;
        // With the save naming the failed first level, the next in the list is FlowA. An empty
        // name would lead back to the first level and fail again.
        _broker.Publish(Events::Levels::LoadNextLevelEvent{});
        Tick(2);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "FlowA");
        // The failed level left no entry, so its probe never awoke.
        EXPECT_EQ(FlowLoadProbe::Loaded(), std::vector<std::string>{"FlowA"});
    }
}

} // namespace
