#include "ReplayPlayer.h"

#include "PlayControl.h"

#include <engine/input/InputDevices.h>
#include <engine/space/Camera.h>
#include <engine/ui/Canvas.h>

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

// The press is worked out on the screen it was made on, whatever the window is now: the camera's
// rays and the canvas's layout alike. The window's own size comes back however the press ends.
struct ScreenOverride {
    glm::ivec2 camera = Engine::Camera::DefaultPixelSize();
    glm::vec2 canvas = Engine::Canvas::ScreenSize();

    explicit ScreenOverride(glm::ivec2 screen) {
        Engine::Camera::DefaultPixelSize(screen);
        Engine::Canvas::ScreenSize(glm::vec2(screen));
    }
    ~ScreenOverride() {
        Engine::Camera::DefaultPixelSize(camera);
        Engine::Canvas::ScreenSize(canvas);
    }
};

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
    {
        ScreenOverride screen(input.screen);
        Point(input);
    }
    if (_onPress && input.action == ReplayInput::Action::Press) _onPress(input.position, input.screen);
}

} // namespace App
