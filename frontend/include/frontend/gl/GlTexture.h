#pragma once
// A 2D texture with linear filtering: RGBA colour pictures, or one channel for glyph coverage.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Frontend::Gl {

enum class TextureFormat { Rgba8, R8 };

class GlTexture {
public:
    // Rows from the top of the picture, as image files store them.
    GlTexture(glm::ivec2 size, TextureFormat format, const uint8_t* pixels);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void Bind(int unit) const;
    glm::ivec2 Size() const { return _size; }

    // One white pixel, for untextured drawing.
    static GlTexture White();

private:
    unsigned _id = 0;
    glm::ivec2 _size{0};
};

} // namespace Frontend::Gl
