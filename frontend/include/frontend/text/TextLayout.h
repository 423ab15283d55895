#pragma once
// Places the glyphs of a text in screen pixels (origin at the lower-left, y up): lines broken at
// '\n', the block placed against a box by an anchor, and each line aligned in the block.
#include "frontend/text/GlyphAtlas.h"

#include <engine/ui/RectTransform.h>
#include <engine/ui/TextAnchor.h>

#include <string>
#include <vector>

namespace Frontend::Text {

struct PlacedGlyph {
    Engine::Rect rect;         // on screen
    glm::vec2 uvMin, uvMax;    // in the atlas, rows from the top
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    Engine::Rect bounds;       // the block's line boxes
};

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

// `pixelHeight` is the font size on screen. The anchor places the block inside `box` (a box of
// zero size places it against a point); `lines` aligns the lines within the block.
TextBlock LayOut(const GlyphAtlas& atlas, const std::string& text, float pixelHeight, const Engine::Rect& box,
                 Engine::TextAnchor anchor, Engine::TextAlignment lines);

// The line alignment a UI text's anchor implies (its column).
Engine::TextAlignment LineAlignmentOf(Engine::TextAnchor anchor);

} // namespace Frontend::Text
