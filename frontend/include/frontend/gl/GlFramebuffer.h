#pragma once
// An offscreen colour + depth target of a fixed size (benchmarks render into one).
#include <glm/vec2.hpp>

namespace Frontend::Gl {

class GlFramebuffer {
public:
    explicit GlFramebuffer(glm::ivec2 size);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Draws go here until Unbind, which returns them to the window.
    void Bind() const;
    static void Unbind();
    glm::ivec2 Size() const { return _size; }

private:
    unsigned _fbo = 0, _color = 0, _depth = 0;
    glm::ivec2 _size;
};

} // namespace Frontend::Gl
