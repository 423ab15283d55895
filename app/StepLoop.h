#pragma once
// The fixed-step loop under the rendered frames, shared by headless runs and the window: a frame
// runs its clock's steps times the game speed, none while paused. Before each step come the
// inputs due at it (a replay's, then the autoplay player's); after it, the run's bookkeeping.
#include <functional>

namespace App {

class PlayControl;

class StepLoop {
public:
    struct Hooks {
        // Before the step that `steps` steps have run up to; may pause or resume the game.
        std::function<void(long long steps)> inputs;
        // Between the inputs and the step, only when the step runs (the autoplay player).
        std::function<void()> player;
        // After each step.
        std::function<void(long long steps)> afterStep;
        // Asked before each step: true ends the frame (a closed window).
        std::function<bool()> stop;
    };
    static constexpr float kStepSeconds = 1.f / 60.f;

    StepLoop(PlayControl& control, Hooks hooks) : _control(control), _hooks(std::move(hooks)) {}

    // Runs `clockSteps` × speed steps, or fewer to stop at `limit` steps in all (none: -1), or
    // when the game pauses. Returns the steps run.
    int Frame(int clockSteps, long long limit = -1);
    long long Steps() const { return _steps; }

private:
    bool Step();

    PlayControl& _control;
    Hooks _hooks;
    long long _steps = 0;
};

} // namespace App
