#pragma once
// Taps pushed into the window's own event queue as left-button clicks, so that they reach the
// game through the same input bridge as a real mouse: the pointer moves there, the button goes
// down, and on release comes up at the same place.
#include "TapHand.h"

namespace Frontend {
class Platform;
}

namespace App {

class WindowHand final : public TapHand {
public:
    explicit WindowHand(Frontend::Platform& platform) : _platform(platform) {}
    void Press(glm::vec2 screen) override;
    void Release() override;

private:
    // Window pixels run down from the top-left corner.
    glm::vec2 WindowPixels(glm::vec2 screen) const;

    Frontend::Platform& _platform;
    glm::vec2 _pressedAt{0.f};
};

} // namespace App
