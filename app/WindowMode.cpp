/*
 * Drives the game from a window: Run and RunFrames repeat Frame, which handles events, lets the
 * step loop run, then draws and presents. Each event passes Claim first, which may keep a press
 * from the game, and what the window hands back goes to Handle. The step loop calls the caller's
 * hooks through lambdas set up in the constructor, and asks Done before each step. The loop and
 * the pause share one PlayControl, so a pause set by a key or window event stops the steps.
 */
#include "WindowMode.h"

#include "WindowHand.h"

#include <engine/core/Application.h>
#include <engine/core/Runtime.h>
#include <frontend/gl/GlProgram.h>
#include <frontend/loop/FixedStepClock.h>
#include <frontend/text/FontLocator.h>

#include <chrono>
#include <optional>
#include <utility>
#include <cmath>
#include <iostream>
#include <thread>

namespace App {

namespace {
using Frontend::Loop::FixedStepClock;
// Without vsync (no display pacing, as under Xvfb) frames are spaced at least this far apart.
constexpr double kMinFrameSeconds = 1.0 / 240.0;

Frontend::WindowSettings SettingsFor(const RunnerOptions& options) {
    Frontend::WindowSettings s;
    s.size = {options.windowWidth, options.windowHeight};
    s.fullscreen = options.fullscreen;
    // A screenshot run renders as fast as it can.
    s.vsync = !options.screenshot;
    return s;
}
} // namespace

std::unique_ptr<WindowMode> WindowMode::Open(const RunnerOptions& options, std::string& whyNot,
                                             PlayControl* control) {
    // A missing display, font or working GL setup becomes a null result with its message; other
    // exceptions pass through to the caller.
    try {
        return std::make_unique<WindowMode>(options, Frontend::GameWindow::Open(SettingsFor(options)), control);
    } catch (const Frontend::PlatformError& e) {
        whyNot = e.what();
    } catch (const Frontend::Text::FontMissing& e) {
        whyNot = e.what();
    } catch (const Frontend::Gl::GlError& e) {
        whyNot = e.what();
    }
    return nullptr;
}

// Members are initialised in the order the class declares them: the own control must exist before
// the reference binds to it, and the pause and loop need that reference. The lambdas capture this
// object's address, so it has to stay where it was built.
WindowMode::WindowMode(const RunnerOptions& options, std::unique_ptr<Frontend::GameWindow> window,
                       PlayControl* control)
    : _options(options), _window(std::move(window)),
      _ownControl(control ? nullptr : std::make_unique<PlayControl>()), _control(control ? *control : *_ownControl),
      _pause(_control),
      _loop(_control, {[this](long long steps) {
                           if (_inputs) _inputs(steps);
                       },
                       [this] {
                           // The hook may push taps into the window's queue, so the events are
                           // pumped again at once; otherwise they would wait for the next frame.
                           // Without a hook this extra pump is skipped.
                           if (!_beforeStep) return;
                           _beforeStep();
                           HandleEvents();
                       },
                       [this](long long) {
                           if (_afterStep) _afterStep();
                       },
                       [this] { return Done(); }}) {
    // Rounding absorbs a quotient that falls just off a whole number: 2 seconds of 1/60 s steps
    // are 120. With neither option set the limit stays at -1, meaning none.
    if (options.secondsSet || options.screenshot)
        _stepLimit = static_cast<long long>(std::llround(options.seconds / FixedStepClock::kStep));
}

bool WindowMode::Done() const {
    return _closeRequested || Engine::Application::IsQuitRequested() ||
           (_stepLimit >= 0 && _loop.Steps() >= _stepLimit);
}

long long WindowMode::Run(const std::function<void()>& afterStep, long long maxSteps) {
    _afterStep = afterStep;
    const long long start = _loop.Steps();
    const long long outerLimit = _stepLimit;
    // The cap can only tighten the limit. At step 100 with a limit of 600, 50 more steps end the
    // run at 150, while 1000 more leave 600 in force.
    if (maxSteps >= 0 && (_stepLimit < 0 || start + maxSteps < _stepLimit)) _stepLimit = start + maxSteps;
    FixedStepClock clock;
    double last = _window->GetPlatform().Now();
    while (!Done()) {
        double now = _window->GetPlatform().Now();
        // A screenshot run ignores real time, so the number of steps in a frame does not depend on
        // the machine's speed.
        int steps = _options.screenshot ? 1 : clock.Advance(now - last);
        last = now;
        Frame(steps);
        double spent = _window->GetPlatform().Now() - now;
        if (!_options.screenshot && spent < kMinFrameSeconds)
            std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
    }
    // The cap was for this call alone; a later Run works with the earlier limit again.
    _stepLimit = outerLimit;
    // Closing the window saves: the pause notification writes the saves before the level goes.
    if (_closeRequested && !_pause.IsPaused()) Engine::Application::SetPaused(true);
    return _loop.Steps() - start;
}

long long WindowMode::RunFrames(int frames, const std::function<void()>& afterStep) {
    _afterStep = afterStep;
    const long long start = _loop.Steps();
    // This counts frames rather than steps, so it ends even while the game is paused and no step
    // runs.
    for (int i = 0; i < frames && !_closeRequested && !Engine::Application::IsQuitRequested(); ++i)
        Frame(1);
    return _loop.Steps() - start;
}

std::unique_ptr<TapHand> WindowMode::Hand() { return std::make_unique<WindowHand>(_window->GetPlatform()); }

void WindowMode::HandleEvents() {
    for (const Frontend::PlatformEvent& e : _window->PumpEvents([this](const auto& e) { return Claim(e); })) Handle(e);
}

// A press the press hook keeps, and its release, never reach the game. In a replay none does:
// only the recorded inputs play, and the viewer's presses reach the controls' buttons alone.
bool WindowMode::Claim(const Frontend::PlatformEvent& event) {
    const glm::vec2 screen(_window->ScreenSize());
    std::optional<std::pair<Frontend::PressPhase, glm::vec2>> press;
    if (const auto* p = std::get_if<Frontend::PointerEvent>(&event)) press = {{p->phase, p->pixels}};
    // Fingers arrive as fractions of the window: 0.5, 0.5 on 1280 by 720 is pixel 640, 360.
    if (const auto* f = std::get_if<Frontend::FingerEvent>(&event)) press = {{f->phase, f->fraction * screen}};
    if (!press) return false;
    if (press->first == Frontend::PressPhase::Move) return Replaying();
    // The exchange stands first so that the flag is cleared in a replay too, and one claimed press
    // holds back one release.
    if (press->first == Frontend::PressPhase::Up) return std::exchange(_pressClaimed, false) || Replaying();
    // Window rows run down; screen points run up from the bottom row.
    _pressClaimed = _press && _press({press->second.x, screen.y - press->second.y});
    return _pressClaimed || Replaying();
}

void WindowMode::Frame(int steps) {
    // Events come before the steps, so a pause or a close request already counts in this frame.
    HandleEvents();
    _loop.Frame(steps, _stepLimit);
    if (_frame) _frame();
    _window->Render();
    // Done turns true once the last step has run, so the picture shows the final state. It is
    // taken after drawing and before presenting.
    if (_options.screenshot && Done()) WriteScreenshot();
    _window->Present();
}

void WindowMode::Handle(const Frontend::PlatformEvent& event) {
    using Frontend::WindowChange;
    if (const auto* key = std::get_if<Frontend::KeyEvent>(&event)) {
        // Only the first key-down counts, so holding Escape does not flicker between pause and
        // play.
        if (!key->down || key->repeat) return;
        // The key hook is asked first, and a key it takes does not reach Escape or F11 below.
        if (_keys && _keys(key->key)) return;
        if (key->key == "escape") _pause.Toggle(PauseControl::Reason::Player);
        if (key->key == "f11") _window->GetPlatform().SetFullscreen(!_window->GetPlatform().IsFullscreen());
        return;
    }
    const auto* change = std::get_if<Frontend::WindowEvent>(&event);
    if (!change) return;
    // Runs that play themselves keep playing when the window is in the background: a replay's
    // pause is among its recorded inputs.
    bool followsFocus = !_options.screenshot && !_options.autoplay && !Replaying();
    if (change->change == WindowChange::FocusLost && followsFocus) _pause.Hold(PauseControl::Reason::Focus);
    // Releasing needs no followsFocus test and names only the Focus reason, the one held above.
    if (change->change == WindowChange::FocusGained) _pause.Release(PauseControl::Reason::Focus);
    // This only sets the flag; the loops see it and end, and Run then sends the pause
    // notification.
    if (change->change == WindowChange::CloseRequested) _closeRequested = true;
}

void WindowMode::WriteScreenshot() {
    std::string reason;
    // The caller must have checked that a screenshot path is set. A failed write is reported and
    // remembered for ScreenshotWritten, and the frame goes on.
    _screenshotWritten = Frontend::Image::WritePng(_window->Capture(), *_options.screenshot, reason);
    if (!_screenshotWritten) std::cerr << "comfort-station: cannot write the screenshot: " << reason << "\n";
}

} // namespace App
