#include "frontend/image/Screenshot.h"

#include <cstring>
#include <epoxy/gl.h>

namespace Frontend::Image {

Picture CaptureFramebuffer(glm::ivec2 size) {
    Picture p;
    p.size = size;
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glReadBuffer(target == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&p.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(size.y - 1 - y) * row], row);
    // The window has no use for alpha; a picture file should not show it as holes.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

} // namespace Frontend::Image
