// Replays and the player's controls in a real window (under Xvfb): a headless autoplay run played
// back in the window at three steps a frame ends on the state it recorded at one; the keys pause,
// set the speed and mute; a press on a button of the controls never reaches the game, nor in a
// replay any press at all.
#include "Hash64.h"
#include "HeadlessRunner.h"
#include "PlayControl.h"
#include "PlayerServices.h"
#include "Replay.h"
#include "WindowMode.h"
#include "WindowServices.h"

#include "support/TempFolder.h"

#include <engine/core/Application.h>
#include <engine/core/GameObject.h>
#include <engine/input/InputDevices.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>

namespace {

using AppTest::HeadlessRunner;

TEST_F(HeadlessRunner, AReplayInTheWindowAtThreeStepsAFrameEndsOnTheHashRecordedHeadlessAtOne) {
    TestSupport::TempFolder files;
    App::RunnerOptions record = HeadlessOptions(20.0, 2, true);
    record.record = files.File("replay.json");
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(App::Run(record, "comfort-station"), 0);
    ::testing::internal::GetCapturedStdout();
    Engine::Runtime::Reset();
    const App::Replay recorded = App::Replay::Read(files.File("replay.json"));
    ASSERT_GT(recorded.inputs.size(), 4u);

    App::RunnerOptions replay;
    replay.replay = files.File("replay.json");
    replay.contentDir = CS_CONTENT_DIR;
    replay.speed = 3;
    replay.summary = true;
    // A screenshot run draws its frames as fast as it can: three steps each at this speed.
    replay.screenshot = files.File("last.png");
    ::testing::internal::CaptureStdout();
    const int code = App::Run(replay, "comfort-station");
    const Engine::Json summary = Engine::Json::parse(::testing::internal::GetCapturedStdout());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(summary["frames"], recorded.steps);
    EXPECT_EQ(summary["stateHash"], App::HexDigits(recorded.stateHash));
}

// As when the player closes the window of a replay before its end: how far it got, no divergence.
TEST_F(HeadlessRunner, AWindowReplayEndedBeforeItsLastStepSaysHowFarItGotAndExitsZero) {
    TestSupport::TempFolder files;
    App::RunnerOptions record = HeadlessOptions(5.0, 2, true);
    record.record = files.File("replay.json");
    ASSERT_EQ(App::Run(record, "comfort-station"), 0);
    Engine::Runtime::Reset();

    App::RunnerOptions replay;
    replay.replay = files.File("replay.json");
    replay.contentDir = CS_CONTENT_DIR;
    replay.afterStep = [](long long steps) {
        if (steps == 120) Engine::Application::Quit();
    };
    ::testing::internal::CaptureStderr();
    const int code = App::Run(replay, "comfort-station");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    EXPECT_NE(
        errors.find("comfort-station: the replay stopped after 120 of 300 steps; its end was not checked"),
        std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("diverged"), std::string::npos) << errors;
}

// The speeds a short window run recorded: its start speed shows as a speed input at step 0.
std::vector<int> RecordedSpeeds(const std::filesystem::path& data, std::optional<int> speed) {
    TestSupport::TempFolder files;
    App::RunnerOptions options;
    options.dataDir = data;
    options.contentDir = CS_CONTENT_DIR;
    options.seconds = 0.1;
    options.speed = speed;
    options.screenshot = files.File("shot.png");
    options.record = files.File("replay.json");
    EXPECT_EQ(App::Run(options, "comfort-station"), 0);
    Engine::Runtime::Reset();
    std::vector<int> speeds;
    for (const App::ReplayInput& input : App::Replay::Read(files.File("replay.json")).inputs)
        if (input.action == App::ReplayInput::Action::Speed) speeds.push_back(input.speed);
    return speeds;
}

TEST_F(HeadlessRunner, TheWindowStartsAtThePlayersSpeedUnlessTheRunNamesOneEvenOne) {
    _data.Write("settings.json", R"({"speed": 3})");
    EXPECT_EQ(RecordedSpeeds(_data.Path(), std::nullopt), std::vector<int>{3});
    EXPECT_EQ(RecordedSpeeds(_data.Path(), 1), std::vector<int>{});
    EXPECT_EQ(RecordedSpeeds(_data.Path(), 2), std::vector<int>{2});
}

class WindowControls : public HeadlessRunner {
protected:
    void SetUp() override {
        HeadlessRunner::SetUp();
        Engine::Application::PersistentDataPath(_data.Path());
        Open();
    }
    void Open(App::RunnerOptions options = {}) {
        windowServices.reset();
        mode.reset();
        options.windowWidth = 480;
        options.windowHeight = 640;
        std::string whyNot;
        mode = App::WindowMode::Open(options, whyNot, &control);
        ASSERT_NE(mode, nullptr) << whyNot;
        windowServices = std::make_unique<App::WindowServices>(*mode, services, control, CS_CONTENT_DIR);
    }
    void TearDown() override {
        windowServices.reset();
        mode.reset();
        HeadlessRunner::TearDown();
    }
    void Key(const std::string& key) { mode->Handle(Frontend::KeyEvent{key, true, false}); }

    App::PlayControl control;
    App::PlayerServices services{control, true};
    std::unique_ptr<App::WindowMode> mode;
    std::unique_ptr<App::WindowServices> windowServices;
};

TEST_F(WindowControls, KeysPauseSetTheSpeedAndMute) {
    Key("p");
    EXPECT_TRUE(control.IsPaused());
    EXPECT_TRUE(mode->Pause().IsHeld(App::PauseControl::Reason::Player));
    Key("p");
    EXPECT_FALSE(control.IsPaused());
    Key("3");
    EXPECT_EQ(control.Speed(), 3);
    EXPECT_EQ(mode->Run(nullptr, 6), 6);
    Key("m");
    EXPECT_TRUE(services.Settings().muted);
    Key("escape");
    EXPECT_TRUE(control.IsPaused());
}

TEST_F(WindowControls, APressOnAControlsButtonIsTheButtonsAndNotTheGames) {
    App::PlayerControls& controls = windowServices->Controls();
    controls.Update();
    const Engine::Rect button = controls.Button(App::PlayerControls::Action::Speed2)
                                    ->gameObject()
                                    .GetComponent<Engine::RectTransform>()
                                    ->ScreenRect();
    const glm::vec2 screen = glm::vec2(mode->Window().ScreenSize());
    // Window pixels run down from the top.
    const glm::vec2 at{button.Center().x, screen.y - button.Center().y};
    std::vector<bool> heard;
    Engine::SetPointerButtonListener(
        [&](Engine::InputDeviceKind, bool pressed, glm::vec2) { heard.push_back(pressed); });
    mode->Window().GetPlatform().PushPointer(Frontend::PressPhase::Down, at);
    mode->Window().GetPlatform().PushPointer(Frontend::PressPhase::Up, at);
    mode->Run(nullptr, 2);
    EXPECT_EQ(control.Speed(), 2);
    EXPECT_TRUE(heard.empty()) << "the game saw a press";
    EXPECT_FALSE(Engine::Mouse::Current().LeftButton());

    // In a replay only the recorded inputs play: a press off the buttons stays the window's,
    // while the buttons still work for the viewer.
    App::RunnerOptions replay;
    replay.replay = _data.File("replay.json");
    Open(replay);
    const glm::vec2 middle = screen / 2.f;
    mode->Window().GetPlatform().PushPointer(Frontend::PressPhase::Down, middle);
    mode->Run(nullptr, 1);
    EXPECT_FALSE(Engine::Mouse::Current().LeftButton()) << "the viewer's press reached the game";
    mode->Window().GetPlatform().PushPointer(Frontend::PressPhase::Up, middle);
    mode->Window().GetPlatform().PushPointer(Frontend::PressPhase::Down, at);
    mode->Window().GetPlatform().PushPointer(Frontend::PressPhase::Up, at);
    control.Speed(1);
    mode->Run(nullptr, 2);
    Engine::SetPointerButtonListener({});
    EXPECT_TRUE(heard.empty()) << "the game saw a press";
    EXPECT_EQ(control.Speed(), 2);
}

} // namespace
