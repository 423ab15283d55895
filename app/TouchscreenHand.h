#pragma once
// Taps written straight onto the engine's touchscreen, for runs without a window.
#include "TapHand.h"

namespace App {

class TouchscreenHand final : public TapHand {
public:
    void Press(glm::vec2 screen) override;
    void Release() override;
};

} // namespace App
