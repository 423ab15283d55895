#include "PlayerServices.h"

#include "PlayControl.h"

namespace App {

PlayerServices::PlayerServices(PlayControl& control) : _control(control) {
    _listener = _control.AddListener([this](const ReplayInput& input) {
        if (input.action == ReplayInput::Action::Pause) _statistics.Save();
    });
}

PlayerServices::~PlayerServices() {
    _control.RemoveListener(_listener);
}

void PlayerServices::Subscribe(Engine::MessageBroker& broker) {
    _settings = PlayerSettings::Load();
    _hints.Subscribe(broker);
    _statistics.Subscribe(broker);
}

void PlayerServices::Finish() {
    _statistics.Save();
}

} // namespace App
