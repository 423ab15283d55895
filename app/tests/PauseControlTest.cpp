// Pausing from the window stops the steps and tells the game once, however many reasons hold it;
// the game runs on when the last reason goes, and the time scale is never touched.
#include "PauseControl.h"
#include "PlayControl.h"
#include "StepLoop.h"
#include "support/RuntimeFixture.h"

#include <engine/core/Application.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/flow/Time.h>

#include <vector>

namespace {
using App::PauseControl;

// Records each pause notice in the order it arrives, true for a pause and false for a resume, so a
// repeated notice shows up as an extra entry.
class PauseProbe : public Engine::Component {
public:
    std::vector<bool> heard;

protected:
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

using PauseControlTest = TestSupport::RuntimeFixture;
} // namespace

TEST_F(PauseControlTest, ThePlayerAndTheFocusEachHoldThePauseAndTheGameIsToldOncePerChange) {
    auto* probe = Engine::GameObject::Create("probe")->AddComponent<PauseProbe>();
    // A scale other than the usual 1 shows up a pause that sets it to 0 and then back to 1.
    Engine::Time::TimeScale(2.f);
    App::PlayControl control;
    PauseControl pause(control);
    pause.Toggle(PauseControl::Reason::Player);
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_TRUE(control.IsPaused());
    EXPECT_TRUE(Engine::Application::IsPaused());
    pause.Hold(PauseControl::Reason::Focus);
    // The second toggle takes back only the player's reason. The focus was added while the game
    // was already paused, so it brought no new notice, yet it now holds the pause alone.
    pause.Toggle(PauseControl::Reason::Player);
    EXPECT_TRUE(pause.IsPaused()) << "the lost focus still holds it";
    EXPECT_TRUE(control.IsPaused());
    pause.Release(PauseControl::Reason::Focus);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_FALSE(control.IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 2.f) << "never touched";
    EXPECT_FALSE(Engine::Application::IsPaused());
    // Releasing a reason that is not held must change nothing and send no second resume.
    pause.Release(PauseControl::Reason::Focus);
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false})) << "one pause and one resume, no repeats";
}

TEST_F(PauseControlTest, NoStepRunsWhilePaused) {
    App::PlayControl control;
    PauseControl pause(control);
    App::StepLoop loop(control, {});
    // Ten steps first, so the time compared below is that of a game already under way.
    loop.Frame(10);
    double before = Engine::Time::TotalTime();
    pause.Hold(PauseControl::Reason::Player);
    // Frame returns the number of steps it ran. The loop knows only the PlayControl, so the pause
    // reaches it through that object.
    EXPECT_EQ(loop.Frame(60), 0);
    EXPECT_EQ(Engine::Time::TotalTime(), before);
    pause.Release(PauseControl::Reason::Player);
    EXPECT_EQ(loop.Frame(60), 60);
    // 60 steps make one second of game time. The 60 refused during the pause are not made up
    // afterwards, or the difference would be 2.
    EXPECT_NEAR(Engine::Time::TotalTime() - before, 1.0, 1e-3);
}
