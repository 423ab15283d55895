// The game in a real window (under Xvfb in the test run): keys and window events pushed as real
// SDL events pause and resume it through the application pause, which writes the saves; runs
// with --screenshot, --autoplay or --replay play on without the focus, and the autoplay player clicks in
// the window.
#include "AutoPlayer.h"
#include "HeadlessRunner.h"
#include "WindowMode.h"

#include "support/LevelHarness.h"
#include "support/PressProbe.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

#include "Model/Actors/Customer.h"

#include <engine/core/Application.h>
#include <engine/content/Json.h>
#include <engine/core/Runtime.h>
#include <engine/flow/Time.h>
#include <frontend/image/Picture.h>

#include <SDL.h>

namespace {
using App::PauseControl;

class WindowModeTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ASSERT_TRUE(game.Start());
    }

    void Open(App::RunnerOptions options = {}) {
        options.windowWidth = 480;
        options.windowHeight = 640;
        std::string whyNot;
        mode = App::WindowMode::Open(options, whyNot);
        ASSERT_NE(mode, nullptr) << whyNot;
    }

    // Plays a few steps; events pushed before are read in the first frame.
    long long Play(long long steps = 3) { return mode->Run(nullptr, steps); }

    static void PushWindowChange(Uint8 change) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = change;
        SDL_PushEvent(&e);
    }

    void PressKey(const std::string& key) {
        mode->Window().GetPlatform().PushKey(key, true);
        mode->Window().GetPlatform().PushKey(key, false);
    }

    TestSupport::LevelHarness game;
    std::unique_ptr<App::WindowMode> mode;
};
} // namespace

TEST_F(WindowModeTest, EscapePausesAndResumesAndThePauseWritesTheSaves) {
    Open();
    EXPECT_EQ(Play(), 3);
    game.Data().Remove("gameSave.json");
    PressKey("escape");
    mode->RunFrames(3);
    EXPECT_TRUE(mode->Pause().IsHeld(PauseControl::Reason::Player));
    EXPECT_TRUE(Engine::Application::IsPaused());
    EXPECT_TRUE(game.Data().Exists("gameSave.json")) << "the pause notification saved the game";
    double stood = Engine::Time::TotalTime();
    EXPECT_EQ(mode->RunFrames(30), 0) << "no step runs while paused";
    EXPECT_EQ(Engine::Time::TotalTime(), stood) << "game time stands still while paused";

    PressKey("escape");
    mode->RunFrames(3);
    EXPECT_FALSE(mode->Pause().IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f) << "the pause never touches the time scale";
    EXPECT_GT(Engine::Time::TotalTime(), stood);
}

TEST_F(WindowModeTest, LosingTheFocusPausesUntilItComesBackButNotInARunThatPlaysItself) {
    Open();
    Play(20); // the focus the new window gets from the X server comes first
    PushWindowChange(SDL_WINDOWEVENT_FOCUS_LOST);
    mode->RunFrames(3);
    EXPECT_TRUE(mode->Pause().IsHeld(PauseControl::Reason::Focus));
    PushWindowChange(SDL_WINDOWEVENT_FOCUS_GAINED);
    mode->RunFrames(3);
    EXPECT_FALSE(mode->Pause().IsPaused());

    App::RunnerOptions screenshot, autoplay, replay;
    screenshot.screenshot = game.Data().File("shot.png");
    autoplay.autoplay = true;
    // A replay's pauses are among its inputs.
    replay.replay = game.Data().File("replay.json");
    for (const App::RunnerOptions& playsItself : {screenshot, autoplay, replay}) {
        mode.reset();
        Open(playsItself);
        Play(20);
        PushWindowChange(SDL_WINDOWEVENT_FOCUS_LOST);
        mode->RunFrames(3);
        EXPECT_FALSE(mode->Pause().IsPaused()) << "a run that plays itself plays on in the background";
    }
}

TEST_F(WindowModeTest, TheAutoplayerClicksThroughTheWindowsEventsAsAMouseDoesAndSendsACustomer) {
    App::RunnerOptions options;
    options.autoplay = true;
    Open(options);
    // The runner's wiring: the player steps before each game step and clicks in this window.
    std::unique_ptr<App::TapHand> hand = mode->Hand();
    App::AutoPlayer player(*hand);
    mode->BeforeEachStep([&] { player.Step(); });
    TestSupport::PressProbe probe;

    using Model::Actors::Customer;
    auto sent = [] {
        for (Customer* c : Engine::Runtime::FindObjectsOfType<Customer>())
            if (c->CurrentState() == Customer::State::WalkingToInteractable ||
                c->CurrentState() == Customer::State::Interacting)
                return true;
        return false;
    };
    for (int second = 0; second < 30 && !sent(); ++second)
        Play(60);
    EXPECT_TRUE(sent()) << "no customer was sent to a toilet in 30 seconds";
    EXPECT_GE(probe.MousePresses(), 2) << "a customer and its toilet, clicked";
    EXPECT_EQ(probe.TouchPresses(), 0) << "nothing pressed the touchscreen directly";
}

TEST_F(WindowModeTest, F11TogglesFullScreenAndClosingTheWindowSavesAndEndsTheRun) {
    Open();
    bool before = mode->Window().GetPlatform().IsFullscreen();
    PressKey("f11");
    Play();
    EXPECT_NE(mode->Window().GetPlatform().IsFullscreen(), before);
    PressKey("f11");
    Play();
    EXPECT_EQ(mode->Window().GetPlatform().IsFullscreen(), before);

    game.Data().Remove("gameSave.json");
    PushWindowChange(SDL_WINDOWEVENT_CLOSE);
    EXPECT_LT(Play(600), 600) << "the run ends when the window closes";
    EXPECT_TRUE(mode->CloseRequested());
    EXPECT_TRUE(Engine::Application::IsPaused());
    EXPECT_TRUE(game.Data().Exists("gameSave.json")) << "closing saved the game";
}

TEST_F(WindowModeTest, AScreenshotRunPlaysItsSecondsAndWritesTheLastFrame) {
    App::RunnerOptions options;
    options.screenshot = game.Data().File("shot.png");
    options.seconds = 0.5;
    Open(options);
    EXPECT_EQ(mode->Run(nullptr), 30);
    ASSERT_TRUE(mode->ScreenshotWritten());
    auto read = Frontend::Image::ReadPng(*options.screenshot);
    ASSERT_TRUE(read.picture) << read.reason;
    EXPECT_EQ(read.picture->size, mode->Window().ScreenSize());
}

// The runner with a window: its autoplay player clicks through the window's events, and for the
// same seed it plays the very game the headless player plays by touching the touchscreen.
using WindowRunner = AppTest::HeadlessRunner;

TEST_F(WindowRunner, TheAutoplayerPlaysTheSameGameInTheWindowAsWithoutOne) {
    const Engine::Json headless = Autoplay(30.0, 1);
    ForgetSaves();
    TestSupport::TempFolder shots;
    App::RunnerOptions options;
    options.seconds = 30.0;
    options.secondsSet = true;
    options.seed = 1;
    options.autoplay = true;
    options.summary = true;
    options.dataDir = _data.Path();
    options.contentDir = CS_CONTENT_DIR;
    options.screenshot = shots.File("last.png");
    ::testing::internal::CaptureStdout();
    const int code = App::Run(options, "comfort-station");
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Engine::Json::parse(out), headless);
    EXPECT_GT(headless["customersServed"].get<int>(), 0);
}
