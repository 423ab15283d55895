#pragma once
// The picture in the window's back buffer (or a bound offscreen target), read before the swap.
#include "frontend/image/Picture.h"

namespace Frontend::Image {

// Reads `size` pixels from the lower-left corner of the bound framebuffer, rows turned to run
// from the top as picture files do.
Picture CaptureFramebuffer(glm::ivec2 size);

} // namespace Frontend::Image
