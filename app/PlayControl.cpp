/*
 * Holds the pause flag and the speed, and tells the listeners of each real change as a replay
 * input. Apply goes through the same methods as the player's own commands, so listeners hear a
 * replayed change too, and one that alters nothing stays silent.
 */
#include "PlayControl.h"

#include <engine/core/Application.h>

#include <algorithm>

namespace App {

void PlayControl::Pause() {
    if (_paused) return;
    _paused = true;
    // The flag is set before the listeners run, so they already see the new state, and they run
    // before the application is paused.
    Tell(ReplayInput::Action::Pause);
    Engine::Application::SetPaused(true);
}

void PlayControl::Resume() {
    if (!_paused) return;
    _paused = false;
    Tell(ReplayInput::Action::Resume);
    Engine::Application::SetPaused(false);
}

void PlayControl::Speed(int speed) {
    speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
    // Compared after clamping: asking for 9 at speed 3 tells nobody.
    if (speed == _speed) return;
    _speed = speed;
    Tell(ReplayInput::Action::Speed);
}

void PlayControl::Apply(const ReplayInput& input) {
    switch (input.action) {
    case ReplayInput::Action::Pause:
        Pause();
        break;
    case ReplayInput::Action::Resume:
        Resume();
        break;
    case ReplayInput::Action::Speed:
        Speed(input.speed);
        break;
    case ReplayInput::Action::Press:
    case ReplayInput::Action::Release:
        break;
    }
}

int PlayControl::AddListener(Listener listener) {
    _listeners.emplace_back(++_nextId, std::move(listener));
    return _nextId;
}

void PlayControl::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void PlayControl::Tell(ReplayInput::Action action) {
    ReplayInput input;
    input.action = action;
    input.speed = _speed;
    // Over a copy: a listener may remove itself.
    auto listeners = _listeners;
    for (const auto& [id, listener] : listeners)
        listener(input);
}

} // namespace App
