#pragma once
// Writes the window's pointer, finger and key events into the engine's devices, so that the
// game's input actions hear a mouse or a finger exactly as they would on a phone: the left
// button and the pointer feed the Mouse, the first finger down feeds the Touchscreen's primary
// touch, keys feed the Keyboard, and the arrow keys the on-screen Joystick (which a level's
// PlayerController walks by). Positions become screen pixels from the lower-left corner (the
// camera's and the UI's convention); each position is set before the press it goes with.
#include "frontend/platform/PlatformEvent.h"

#include <glm/vec2.hpp>
#include <optional>

namespace Frontend::Input {

class InputBridge {
public:
    // `screen` is the drawable size in pixels.
    void Apply(const PlatformEvent& event, glm::ivec2 screen);

    // The held arrow keys as a joystick: x right, y up, at most length 1.
    static glm::vec2 ArrowJoystick();
    // Presses (mouse or primary finger) since the last call.
    int TakePresses();

private:
    void Pointer(const PointerEvent& e, glm::ivec2 screen);
    void Finger(const FingerEvent& e, glm::ivec2 screen);
    static void Key(const KeyEvent& e);

    std::optional<int64_t> _primaryFinger;
    int _presses = 0;
};

} // namespace Frontend::Input
