#pragma once
// Where the autoplay player's taps go: straight onto the engine's touchscreen in a headless run,
// or into the window's event queue as a real mouse would make them. Points are screen pixels
// from the lower-left corner, as the camera gives them.
#include <glm/vec2.hpp>

namespace App {

class TapHand {
public:
    virtual ~TapHand() = default;
    virtual void Press(glm::vec2 screen) = 0;
    // Lifts the press made last, where it was made.
    virtual void Release() = 0;
};

} // namespace App
