/*
 * Sets the position before the press flag, so the press starts at the right point; Release clears
 * only the flag.
 */
#include "TouchscreenHand.h"

#include <engine/input/InputDevices.h>

namespace App {

void TouchscreenHand::Press(glm::vec2 screen) {
    Engine::Touchscreen& touch = Engine::Touchscreen::Current();
    touch.SetPosition(screen);
    touch.SetPress(true);
}

void TouchscreenHand::Release() {
    Engine::Touchscreen::Current().SetPress(false);
}

} // namespace App
