// Pause and speed: a frame runs its steps times the speed and none while paused; inputs due at a
// step still arrive while paused; the time scale is never touched; pausing goes through the
// application-pause notification once.
#include "StepLoop.h"
#include "PlayControl.h"
#include "support/RuntimeFixture.h"

#include <engine/core/Application.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/flow/Time.h>

#include <vector>

namespace {

using App::PlayControl;
using App::ReplayInput;
using App::StepLoop;

// Records each pause notification with its value, so a repeated one would show as an extra entry.
struct PauseEar : Engine::Component {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class StepLoopTest : public TestSupport::RuntimeFixture {
protected:
    PlayControl control;
    std::vector<long long> inputsAt;
    int playerSteps = 0;
    // The first hook is given the number of steps already run and the second is called once for
    // each step; the other two are left null. The loop is declared last because its initializer
    // uses the control, and its hooks write to the members above.
    StepLoop loop{
        control,
        {[this](long long steps) { inputsAt.push_back(steps); }, [this] { ++playerSteps; }, nullptr, nullptr}};
};

TEST_F(StepLoopTest, AFrameRunsItsStepsTimesTheSpeedAndTheTimeScaleStaysAtOne) {
    EXPECT_EQ(loop.Frame(1), 1);
    control.Speed(3);
    // Two steps at speed 3 make 6, for a total of 7. The limit in the next call is a total as
    // well, not a count for that frame: of the 3 steps wanted, 2 fit below 9.
    EXPECT_EQ(loop.Frame(2), 6);
    EXPECT_EQ(loop.Frame(1, 9), 2) << "stops at the limit";
    EXPECT_EQ(loop.Steps(), 9);
    EXPECT_EQ(playerSteps, 9);
    // Speed adds steps and leaves their length alone: nine steps of 1/60 s make 0.15 s of game
    // time at a time scale of 1.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(Engine::Time::FrameCount(), 9);
    EXPECT_NEAR(Engine::Time::TotalTime(), 9.0 / 60.0, 1e-6);
    // Speeds out of range are brought to the nearest end and not refused: 7 becomes 3 and 0
    // becomes 1.
    control.Speed(7);
    EXPECT_EQ(control.Speed(), 3);
    control.Speed(0);
    EXPECT_EQ(control.Speed(), 1);
}

TEST_F(StepLoopTest, WhilePausedNoStepRunsButInputsStillArriveAndTheApplicationHearsThePauseOnce) {
    auto* ear = Engine::GameObject::Create("Ear")->AddComponent<PauseEar>();
    Tick();
    loop.Frame(1);
    control.Pause();
    // The second call changes nothing, so the component hears a single true before the false of
    // the resume.
    control.Pause();
    EXPECT_TRUE(Engine::Application::IsPaused());
    // Drops the call made by the frame that ran before the pause.
    inputsAt.clear();
    EXPECT_EQ(loop.Frame(3), 0);
    EXPECT_EQ(loop.Steps(), 1);
    // The paused frame asks for inputs twice, not once for each of the three steps requested, and
    // passes 1 both times because the step count stands still.
    EXPECT_EQ(inputsAt, (std::vector<long long>{1, 1}));
    control.Resume();
    EXPECT_EQ(loop.Frame(1), 1);
    EXPECT_EQ(ear->heard, (std::vector<bool>{true, false}));
}

TEST_F(StepLoopTest, AnInputThatResumesLetsTheFramesStepsRunAndEachChangeIsHeardAsAReplayInput) {
    std::vector<ReplayInput::Action> heard;
    control.AddListener([&](const ReplayInput& input) { heard.push_back(input.action); });
    control.Pause();
    // A second loop on the same control, which is paused already. Its input hook resumes at step
    // 0, before the frame gives up on its steps, so both of them still run.
    StepLoop resuming{control,
                      {[this](long long steps) {
                           if (steps == 0) control.Resume();
                       },
                       nullptr, nullptr, nullptr}};
    EXPECT_EQ(resuming.Frame(2), 2);
    control.Speed(2);
    // Setting the speed it already has is not a change, so the two calls are heard as one Speed
    // action. A pause that comes in through Apply is heard like a direct one.
    control.Speed(2);
    control.Apply(ReplayInput{.action = ReplayInput::Action::Pause});
    EXPECT_EQ(heard,
              (std::vector<ReplayInput::Action>{ReplayInput::Action::Pause, ReplayInput::Action::Resume,
                                                ReplayInput::Action::Speed, ReplayInput::Action::Pause}));
}

} // namespace
