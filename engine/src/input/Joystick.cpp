/*
 * Holds one shared stick direction, never longer than 1, and turns arrow keys into such a
 * direction. A runtime reset puts the stick back to its default.
 */
#include "engine/input/Joystick.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Runtime.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Engine {

Joystick& Joystick::Current() {
    static Joystick stick = [] {
        Runtime::AddResetHook([] { Current() = Joystick{}; });
        return Joystick{};
    }();
    return stick;
}

void Joystick::SetDirection(const glm::vec2& direction) {
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y))
        throw ArgumentException("A joystick direction must be finite");
    const float length = glm::length(direction);
    // Only longer vectors are scaled: (3, 4) becomes (0.6, 0.8), while (0.3, 0.4) keeps its length
    // of 0.5.
    _direction = length > 1.f ? direction / length : direction;
}

glm::vec2 Joystick::ArrowKeysDirection(bool left, bool right, bool down, bool up) {
    glm::vec2 d(float(right) - float(left), float(up) - float(down));
    // Opposite keys cancel. Right and up give (1, 1), scaled to about (0.71, 0.71) so that
    // diagonals are no faster; the test also keeps a zero vector out of normalize.
    return d.x != 0.f && d.y != 0.f ? glm::normalize(d) : d;
}

} // namespace Engine
