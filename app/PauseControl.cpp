#include "PauseControl.h"

#include <engine/core/Application.h>
#include <engine/flow/Time.h>

namespace App {

void PauseControl::Hold(Reason reason) {
    bool wasPaused = IsPaused();
    _reasons.insert(reason);
    if (wasPaused) return;
    _timeScale = Engine::Time::TimeScale();
    Engine::Time::TimeScale(0.f);
    Engine::Application::SetPaused(true);
}

void PauseControl::Release(Reason reason) {
    if (_reasons.erase(reason) == 0 || IsPaused()) return;
    Engine::Time::TimeScale(_timeScale);
    Engine::Application::SetPaused(false);
}

void PauseControl::Toggle(Reason reason) {
    if (IsHeld(reason)) Release(reason);
    else Hold(reason);
}

} // namespace App
