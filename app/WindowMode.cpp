#include "WindowMode.h"

#include "WindowHand.h"

#include <engine/core/Application.h>
#include <engine/core/Runtime.h>
#include <frontend/gl/GlProgram.h>
#include <frontend/loop/FixedStepClock.h>
#include <frontend/text/FontLocator.h>

#include <chrono>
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

std::unique_ptr<WindowMode> WindowMode::Open(const RunnerOptions& options, std::string& whyNot) {
    try {
        return std::make_unique<WindowMode>(options, Frontend::GameWindow::Open(SettingsFor(options)));
    } catch (const Frontend::PlatformError& e) {
        whyNot = e.what();
    } catch (const Frontend::Text::FontMissing& e) {
        whyNot = e.what();
    } catch (const Frontend::Gl::GlError& e) {
        whyNot = e.what();
    }
    return nullptr;
}

WindowMode::WindowMode(const RunnerOptions& options, std::unique_ptr<Frontend::GameWindow> window)
    : _options(options), _window(std::move(window)) {
    if (options.secondsSet || options.screenshot)
        _stepLimit = static_cast<long long>(std::llround(options.seconds / FixedStepClock::kStep));
}

bool WindowMode::Done() const {
    return _closeRequested || Engine::Application::IsQuitRequested() || (_stepLimit >= 0 && _steps >= _stepLimit);
}

long long WindowMode::Run(const std::function<void()>& afterStep, long long maxSteps) {
    const long long start = _steps;
    const long long outerLimit = _stepLimit;
    if (maxSteps >= 0 && (_stepLimit < 0 || start + maxSteps < _stepLimit)) _stepLimit = start + maxSteps;
    FixedStepClock clock;
    double last = _window->GetPlatform().Now();
    while (!Done()) {
        double now = _window->GetPlatform().Now();
        int steps = _options.screenshot ? 1 : clock.Advance(now - last);
        last = now;
        Frame(steps, afterStep);
        double spent = _window->GetPlatform().Now() - now;
        if (!_options.screenshot && spent < kMinFrameSeconds)
            std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
    }
    _stepLimit = outerLimit;
    // Closing the window saves: the pause notification writes the saves before the level goes.
    if (_closeRequested && !_pause.IsPaused()) Engine::Application::SetPaused(true);
    return _steps - start;
}

std::unique_ptr<TapHand> WindowMode::Hand() { return std::make_unique<WindowHand>(_window->GetPlatform()); }

void WindowMode::HandleEvents() {
    for (const Frontend::PlatformEvent& e : _window->PumpEvents()) Handle(e);
}

void WindowMode::Frame(int steps, const std::function<void()>& afterStep) {
    HandleEvents();
    for (int i = 0; i < steps && !Done(); ++i) {
        if (_beforeStep) {
            _beforeStep();
            HandleEvents();
            if (Done()) break;
        }
        Engine::Runtime::Tick(static_cast<float>(FixedStepClock::kStep));
        ++_steps;
        if (afterStep) afterStep();
    }
    _window->Render();
    if (_options.screenshot && Done()) WriteScreenshot();
    _window->Present();
}

void WindowMode::Handle(const Frontend::PlatformEvent& event) {
    using Frontend::WindowChange;
    if (const auto* key = std::get_if<Frontend::KeyEvent>(&event)) {
        if (!key->down || key->repeat) return;
        if (key->key == "escape") _pause.Toggle(PauseControl::Reason::Player);
        if (key->key == "f11") _window->GetPlatform().SetFullscreen(!_window->GetPlatform().IsFullscreen());
        return;
    }
    const auto* change = std::get_if<Frontend::WindowEvent>(&event);
    if (!change) return;
    // Runs that play themselves keep playing when the window is in the background.
    bool followsFocus = !_options.screenshot && !_options.autoplay;
    if (change->change == WindowChange::FocusLost && followsFocus) _pause.Hold(PauseControl::Reason::Focus);
    if (change->change == WindowChange::FocusGained) _pause.Release(PauseControl::Reason::Focus);
    if (change->change == WindowChange::CloseRequested) _closeRequested = true;
}

void WindowMode::WriteScreenshot() {
    std::string reason;
    _screenshotWritten = Frontend::Image::WritePng(_window->Capture(), *_options.screenshot, reason);
    if (!_screenshotWritten) std::cerr << "comfort-station: cannot write the screenshot: " << reason << "\n";
}

} // namespace App
