/*
 * Queues pointer events at a point converted to window pixels; Release reuses the point Press
 * stored, so Press has to come first.
 */
#include "WindowHand.h"

#include <frontend/platform/Platform.h>

namespace App {

glm::vec2 WindowHand::WindowPixels(glm::vec2 screen) const {
    // On a drawable 720 pixels high, y 100 becomes 620.
    return {screen.x, static_cast<float>(_platform.DrawableSize().y) - screen.y};
}

void WindowHand::Press(glm::vec2 screen) {
    _pressedAt = WindowPixels(screen);
    _platform.PushPointer(Frontend::PressPhase::Move, _pressedAt);
    _platform.PushPointer(Frontend::PressPhase::Down, _pressedAt);
}

void WindowHand::Release() {
    _platform.PushPointer(Frontend::PressPhase::Up, _pressedAt);
}

} // namespace App
