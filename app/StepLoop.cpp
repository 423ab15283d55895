#include "StepLoop.h"

#include "PlayControl.h"

#include <engine/core/Application.h>
#include <engine/core/Runtime.h>

namespace App {

int StepLoop::Frame(int clockSteps, long long limit) {
    int ran = 0;
    // The speed is read at each step: an input may change it within the frame.
    for (int i = 0; i < clockSteps * _control.Speed(); ++i) {
        if ((limit >= 0 && _steps >= limit) || Engine::Application::IsQuitRequested()) break;
        if (_hooks.stop && _hooks.stop()) break;
        if (!Step()) break;
        ++ran;
    }
    // Inputs due now are delivered even when no step is left, so a pause or resume is not held
    // back to the next frame.
    if (_hooks.inputs) _hooks.inputs(_steps);
    return ran;
}

bool StepLoop::Step() {
    if (_hooks.inputs) _hooks.inputs(_steps);
    if (_control.IsPaused()) return false;
    if (_hooks.player) _hooks.player();
    Engine::Runtime::Tick(kStepSeconds);
    ++_steps;
    if (_hooks.afterStep) _hooks.afterStep(_steps);
    return true;
}

} // namespace App
