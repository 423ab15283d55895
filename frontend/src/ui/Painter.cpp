/*
 * Collects coloured, textured quads and triangles into a batch and sends it to OpenGL when the
 * texture or the shading mode changes. A frame's calls go between Begin, which sets blending and
 * the projection, and End, which sends the last batch. The drawing methods pass through Use, which
 * compares against the remembered texture and mode, so draw order is kept while neighbours with
 * equal state share a batch.
 */
#include "frontend/ui/Painter.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Frontend::Ui {

namespace {
const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Mode 0 tints a picture; mode 1 reads glyph coverage from the red channel as alpha.
const char* kFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = uMode == 1 ? vec4(vColor.rgb, vColor.a * texel.r) : texel * vColor;
}
)";
} // namespace

Painter::Painter(const Text::GlyphAtlas& atlas)
    : _atlas(atlas), _program("ui", kVertex, kFragment), _white(Gl::GlTexture::White()),
      _glyphs({Text::GlyphAtlas::kSize, Text::GlyphAtlas::kSize}, Gl::TextureFormat::R8, atlas.Coverage().data()) {}

void Painter::Begin(glm::ivec2 screen) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target gathers coverage: half-transparent over opaque
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    _program.Set("uProjection", glm::ortho(0.f, static_cast<float>(screen.x), 0.f, static_cast<float>(screen.y)));
    _program.Set("uTexture", 0);
    // Forgets the last frame's texture, so the first Use takes up its own.
    _bound = nullptr;
}

void Painter::Use(const Gl::GlTexture* texture, Mode mode) {
    // White times the vertex colour is that colour, so plain shapes can go through the picture
    // shader.
    if (!texture) texture = &_white;
    if (texture == _bound && mode == _mode) return;
    // What is waiting belongs to the old texture and mode, so it must go out before they are
    // overwritten.
    Flush();
    // Only the pointer is kept, so the texture must live until the batch is flushed.
    _bound = texture;
    _mode = mode;
}

// Binds the batch's own texture at the last moment: loading a new picture meanwhile binds that.
void Painter::Flush() {
    if (_batch.Empty() || !_bound) return;
    _bound->Bind(0);
    // The values of Mode must match the numbers the fragment shader tests.
    _program.Set("uMode", static_cast<int>(_mode));
    _batch.Flush();
}

void Painter::Rect(const Engine::Rect& rect, const glm::vec4& color, const Gl::GlTexture* texture, glm::vec2 uvMin,
                   glm::vec2 uvMax) {
    if (color.w <= 0.f || rect.size.x <= 0.f || rect.size.y <= 0.f) return;
    Use(texture, Mode::Picture);
    glm::vec2 lo = rect.Min(), hi = rect.Max();
    // Picture rows run from the top, so the bottom edge takes the larger v.
    _batch.Quad({lo, {uvMin.x, uvMax.y}, color}, {{hi.x, lo.y}, {uvMax.x, uvMax.y}, color}, {hi, {uvMax.x, uvMin.y}, color},
                {{lo.x, hi.y}, {uvMin.x, uvMin.y}, color});
}

void Painter::Triangle(const Gl::BatchVertex& a, const Gl::BatchVertex& b, const Gl::BatchVertex& c,
                       const Gl::GlTexture* texture) {
    Use(texture, Mode::Picture);
    _batch.Triangle(a, b, c);
}

void Painter::Glyphs(const Text::TextBlock& block, const glm::vec4& color) {
    // Returning before Use keeps invisible text from breaking up the current batch.
    if (color.w <= 0.f || block.glyphs.empty()) return;
    Use(&_glyphs, Mode::Coverage);
    for (const auto& g : block.glyphs) {
        glm::vec2 lo = g.rect.Min(), hi = g.rect.Max();
        _batch.Quad({lo, {g.uvMin.x, g.uvMax.y}, color}, {{hi.x, lo.y}, {g.uvMax.x, g.uvMax.y}, color},
                    {hi, {g.uvMax.x, g.uvMin.y}, color}, {{lo.x, hi.y}, {g.uvMin.x, g.uvMin.y}, color});
    }
}

void Painter::End() {
    Flush();
    glDisable(GL_BLEND);
}

} // namespace Frontend::Ui
