#pragma once
// The game in a window: the front end's window, the fixed-step loop under a display-paced
// frame, and the keys and window events a player uses (Escape pauses and resumes, F11 toggles
// full screen, losing the focus pauses, closing saves and quits).
//
// Played in real time, the simulation keeps its 1/60 s step through an accumulator (at most a
// few steps per frame) and frames follow the display with vsync. A run with --screenshot renders
// one step per frame as fast as it can, so that S seconds of game time take what they take, and
// writes the last frame as a PNG.
#include "PauseControl.h"
#include "Runner.h"
#include "TapHand.h"

#include <frontend/GameWindow.h>

#include <functional>
#include <memory>

namespace App {

class WindowMode {
public:
    // The window for a run, or null with the reason there is none (no display, no font).
    static std::unique_ptr<WindowMode> Open(const RunnerOptions& options, std::string& whyNot);
    WindowMode(const RunnerOptions& options, std::unique_ptr<Frontend::GameWindow> window);

    // Plays until the window closes, the game quits or the run's seconds of game steps are done
    // (or `maxSteps` more steps, when given); `afterStep` runs after each step. Returns the steps
    // run.
    long long Run(const std::function<void()>& afterStep, long long maxSteps = -1);
    // Runs before each game step; events it pushes into the window reach the game in that step.
    void BeforeEachStep(std::function<void()> hook) { _beforeStep = std::move(hook); }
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
    void Frame(int steps, const std::function<void()>& afterStep);
    void HandleEvents();
    void WriteScreenshot();

    RunnerOptions _options;
    std::unique_ptr<Frontend::GameWindow> _window;
    PauseControl _pause;
    std::function<void()> _beforeStep;
    long long _stepLimit = -1; // none
    long long _steps = 0;      // run so far
    bool _closeRequested = false;
    bool _screenshotWritten = false;
};

} // namespace App
