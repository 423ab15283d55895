#pragma once
// The game in a window: the front end's window, the fixed-step loop under a display-paced
// frame, and the keys and window events a player uses (Escape pauses and resumes, F11 toggles
// full screen, losing the focus pauses, closing saves and quits).
//
// Played in real time, the simulation keeps its 1/60 s step through an accumulator (at most a
// few steps per frame, times the game speed; none while paused) and frames follow the display
// with vsync. A run with --screenshot renders
// one step per frame as fast as it can, so that S seconds of game time take what they take, and
// writes the last frame as a PNG.
#include "PauseControl.h"
#include "PlayControl.h"
#include "Runner.h"
#include "StepLoop.h"
#include "TapHand.h"

#include <frontend/GameWindow.h>

#include <functional>
#include <memory>

namespace App {

class WindowMode {
public:
    // The window for a run, or null with the reason there is none (no display, no font).
    // Pauses and speeds go through `control`; without one the window has its own.
    static std::unique_ptr<WindowMode> Open(const RunnerOptions& options, std::string& whyNot,
                                            PlayControl* control = nullptr);
    WindowMode(const RunnerOptions& options, std::unique_ptr<Frontend::GameWindow> window,
               PlayControl* control = nullptr);

    // Plays until the window closes, the game quits or the run's seconds of game steps are done
    // (or `maxSteps` more steps, when given); `afterStep` runs after each step. Returns the steps
    // run.
    long long Run(const std::function<void()>& afterStep, long long maxSteps = -1);
    // Plays this many frames of one clock step each (none while paused), whatever the run's
    // length: what a test plays through a pause with. Returns the steps run.
    long long RunFrames(int frames, const std::function<void()>& afterStep = nullptr);
    // Runs before each game step; events it pushes into the window reach the game in that step.
    void BeforeEachStep(std::function<void()> hook) { _beforeStep = std::move(hook); }
    // Before each step, with the steps run so far, even while paused (a replay's inputs).
    void InputsAtEachStep(std::function<void(long long steps)> hook) { _inputs = std::move(hook); }
    // A key went down: true when the hook took it (the player's controls).
    void OnKey(std::function<bool(const std::string& key)> hook) { _keys = std::move(hook); }
    // A press landed (screen pixels, origin bottom left): true when the hook keeps it from the
    // game (a button of the player's controls); the matching release is kept back too. In a
    // replay no press of the window's reaches the game, whatever the hook says.
    void OnPress(std::function<bool(glm::vec2 screen)> hook) { _press = std::move(hook); }
    // Runs once a rendered frame, after its steps and before it is drawn.
    void OnFrame(std::function<void()> hook) { _frame = std::move(hook); }
    // Ends the run after this many steps in all (a replay's length).
    void StepLimit(long long steps) { _stepLimit = steps; }
    void TogglePlayerPause() { _pause.Toggle(PauseControl::Reason::Player); }
    // Playing a replay back: only its recorded inputs drive the game.
    bool Replaying() const { return _options.replay.has_value(); }
    // A hand whose taps are clicks in this window's event queue (the autoplay player's).
    std::unique_ptr<TapHand> Hand();
    // False when the run asked for a screenshot and it could not be written.
    bool ScreenshotWritten() const { return _screenshotWritten; }

    Frontend::GameWindow& Window() { return *_window; }
    const PauseControl& Pause() const { return _pause; }

    // Acts on one of the window's events (tests call it with made-up events).
    void Handle(const Frontend::PlatformEvent& event);
    bool CloseRequested() const { return _closeRequested; }

private:
    bool Done() const;
    void Frame(int steps);
    void HandleEvents();
    bool Claim(const Frontend::PlatformEvent& event);
    void WriteScreenshot();

    RunnerOptions _options;
    std::unique_ptr<Frontend::GameWindow> _window;
    std::unique_ptr<PlayControl> _ownControl;
    PlayControl& _control;
    PauseControl _pause;
    std::function<void()> _beforeStep;
    std::function<void()> _afterStep;
    std::function<void(long long)> _inputs;
    std::function<bool(const std::string&)> _keys;
    std::function<bool(glm::vec2)> _press;
    std::function<void()> _frame;
    bool _pressClaimed = false;
    StepLoop _loop;
    long long _stepLimit = -1; // none
    bool _closeRequested = false;
    bool _screenshotWritten = false;
};

} // namespace App
