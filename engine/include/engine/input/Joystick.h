#pragma once
// The on-screen joystick: one engine-wide 2D direction that the front end (or a test) sets and
// the game reads. x is the horizontal deflection (right positive), y the vertical (up positive);
// the direction never reaches beyond the stick's rim (length at most 1). Runtime::Reset returns
// it to rest.
#include <glm/vec2.hpp>

namespace Engine {

class Joystick {
public:
    static Joystick& Current();

    glm::vec2 Direction() const { return _direction; }
    // A longer direction is shortened to length 1; a non-finite one throws ArgumentException.
    void SetDirection(const glm::vec2& direction);

    // The direction that held arrow keys give: each axis -1, 0 or 1, and length 1 when two
    // keys of different axes are held; opposite keys cancel.
    static glm::vec2 ArrowKeysDirection(bool left, bool right, bool down, bool up);

private:
    glm::vec2 _direction{0.f};
};

} // namespace Engine
