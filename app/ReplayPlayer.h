#pragma once
// Feeds a recorded run's inputs back at the steps they came at: pointer presses and releases to
// the input devices (on the screen size they were made on), pause, resume and speed to the play
// control.
#include "Replay.h"

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace App {

class PlayControl;

class ReplayPlayer {
public:
    ReplayPlayer(std::vector<ReplayInput> inputs, PlayControl& control);

    // Delivers, in order, every input not yet delivered that came after at most `steps` steps.
    void Feed(long long steps);
    // Hears each press once it is delivered, with its position on the screen it was made on.
    using PressListener = std::function<void(glm::vec2 position, glm::ivec2 screen)>;
    void OnPress(PressListener listener) { _onPress = std::move(listener); }
    bool HasInputAt(long long steps) const;
    bool Done() const { return _next >= _inputs.size(); }

private:
    void Deliver(const ReplayInput& input);

    std::vector<ReplayInput> _inputs;
    PlayControl& _control;
    PressListener _onPress;
    size_t _next = 0;
};

} // namespace App
