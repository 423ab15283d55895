/*
 * Gathers input from two listeners, the engine's pointer buttons and the play control, into one
 * list in the order it arrives. Both go through Add, which stamps the step last given to AtStep,
 * so AtStep has to be called before the inputs it numbers. Nothing reaches the disk until Finish.
 */
#include "ReplayRecorder.h"

#include "PlayControl.h"
#include "ScreenSize.h"

#include <engine/input/InputDevices.h>

namespace App {

ReplayRecorder::ReplayRecorder(std::filesystem::path file, Replay start, PlayControl& control)
    : _file(std::move(file)), _replay(std::move(start)), _control(control) {
    Engine::SetPointerButtonListener([this](Engine::InputDeviceKind device, bool pressed, glm::vec2 at) {
        if (device == Engine::InputDeviceKind::Keyboard) return;
        ReplayInput input;
        input.action = pressed ? ReplayInput::Action::Press : ReplayInput::Action::Release;
        input.device = device == Engine::InputDeviceKind::Mouse ? ReplayInput::Device::Mouse
                                                                : ReplayInput::Device::Touchscreen;
        input.position = at;
        input.screen = ScreenSize();
        Add(input);
    });
    _listener = _control.AddListener([this](const ReplayInput& input) { Add(input); });
}

ReplayRecorder::~ReplayRecorder() {
    // Both listeners hold `this`, so they are taken back here; a press after the recorder is gone
    // would otherwise write into a dead object.
    Engine::SetPointerButtonListener({});
    _control.RemoveListener(_listener);
}

void ReplayRecorder::Add(ReplayInput input) {
    input.step = _step;
    _replay.inputs.push_back(input);
}

bool ReplayRecorder::Finish(long long steps, uint64_t stateHash, std::string& whyNot) {
    _replay.steps = steps;
    _replay.stateHash = stateHash;
    return _replay.Write(_file, whyNot);
}

} // namespace App
