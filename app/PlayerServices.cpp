/*
 * Owns the player's services and passes the run's events on to them: subscription, steps, presses
 * and the end. The game feel exists only with presentation, so each use of it is guarded.
 */
#include "PlayerServices.h"

#include "PlayControl.h"
#include "StepLoop.h"

namespace App {

PlayerServices::PlayerServices(PlayControl& control, bool presentation) : _control(control) {
    if (presentation) _feel = std::make_unique<GameFeel>();
    _listener = _control.AddListener([this](const ReplayInput& input) {
        if (input.action == ReplayInput::Action::Pause) _statistics.Save();
    });
}

PlayerServices::~PlayerServices() {
    // The listener captures this object, so it has to be removed before the statistics it saves
    // are destroyed.
    _control.RemoveListener(_listener);
}

void PlayerServices::Subscribe(Engine::MessageBroker& broker) {
    _settings = PlayerSettings::Load();
    _hints.Subscribe(broker);
    _statistics.Subscribe(broker);
    if (_feel) _feel->Subscribe(broker);
}

void PlayerServices::AfterStep() {
    _hints.Update();
    // By game time: the touches stand still with the game.
    if (_feel) _feel->Update(StepLoop::kStepSeconds);
}

void PlayerServices::Pressed(glm::vec2 screen) {
    if (_feel) _feel->Ripple(screen);
}

void PlayerServices::Finish() {
    _statistics.Save();
}

} // namespace App
