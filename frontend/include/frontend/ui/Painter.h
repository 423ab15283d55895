#pragma once
// Flat drawing in screen pixels (origin at the lower-left, y up) with alpha blending and no
// depth: rectangles, triangles and laid-out text, batched until the texture changes. The UI pass
// and world texts draw through it.
#include "frontend/gl/GlBatch.h"
#include "frontend/gl/GlProgram.h"
#include "frontend/gl/GlTexture.h"
#include "frontend/text/TextLayout.h"

#include <memory>

namespace Frontend::Ui {

class Painter {
public:
    explicit Painter(const Text::GlyphAtlas& atlas);

    const Text::GlyphAtlas& Atlas() const { return _atlas; }

    void Begin(glm::ivec2 screen);
    // A picture (null: plain colour) over a rectangle; `uvMin`/`uvMax` choose part of it, rows
    // from the top of the picture.
    void Rect(const Engine::Rect& rect, const glm::vec4& color, const Gl::GlTexture* texture = nullptr,
              glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
    // A triangle of a picture, each corner with its texture coordinate.
    void Triangle(const Gl::BatchVertex& a, const Gl::BatchVertex& b, const Gl::BatchVertex& c,
                  const Gl::GlTexture* texture);
    void Glyphs(const Text::TextBlock& block, const glm::vec4& color);
    void End();

private:
    enum class Mode { Picture = 0, Coverage = 1 };
    void Use(const Gl::GlTexture* texture, Mode mode);
    void Flush();

    const Text::GlyphAtlas& _atlas;
    Gl::GlProgram _program;
    Gl::GlBatch _batch;
    Gl::GlTexture _white;
    Gl::GlTexture _glyphs;
    const Gl::GlTexture* _bound = nullptr;
    Mode _mode = Mode::Picture;
};

} // namespace Frontend::Ui
