#pragma once
// The screen that presses land on, in pixels: the active level's camera's, else the default.
#include <glm/vec2.hpp>

namespace App {

glm::ivec2 ScreenSize();

} // namespace App
