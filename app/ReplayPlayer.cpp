#include "ReplayPlayer.h"

#include "PlayControl.h"

#include <engine/input/InputDevices.h>
#include <engine/space/Camera.h>

namespace App {

namespace {

void Point(const ReplayInput& input) {
    const bool down = input.action == ReplayInput::Action::Press;
    if (input.device == ReplayInput::Device::Mouse) {
        Engine::Mouse::Current().SetPosition(input.position);
        Engine::Mouse::Current().SetLeftButton(down);
    } else {
        Engine::Touchscreen::Current().SetPosition(input.position);
        Engine::Touchscreen::Current().SetPress(down);
    }
}

} // namespace

ReplayPlayer::ReplayPlayer(std::vector<ReplayInput> inputs, PlayControl& control)
    : _inputs(std::move(inputs)), _control(control) {}

void ReplayPlayer::Feed(long long steps) {
    while (_next < _inputs.size() && _inputs[_next].step <= steps)
        Deliver(_inputs[_next++]);
}

bool ReplayPlayer::HasInputAt(long long steps) const {
    return !Done() && _inputs[_next].step <= steps;
}

void ReplayPlayer::Deliver(const ReplayInput& input) {
    if (input.action != ReplayInput::Action::Press && input.action != ReplayInput::Action::Release) {
        _control.Apply(input);
        return;
    }
    // The press is worked out on the screen it was made on, whatever the window is now.
    const glm::ivec2 screen = Engine::Camera::DefaultPixelSize();
    Engine::Camera::DefaultPixelSize(input.screen);
    Point(input);
    Engine::Camera::DefaultPixelSize(screen);
}

} // namespace App
