/*
 * Turns a UTF-8 string into positioned glyph rectangles in y-up pixels. LayOut decodes the text,
 * splits it into lines, measures them, places the whole block in the box by the anchor and then
 * walks a pen along each baseline. Measuring and placing both add up the atlas's advances at one
 * scale, and must go on doing so for alignment to hold.
 */
#include "frontend/text/TextLayout.h"

#include <algorithm>

namespace Frontend::Text {

namespace {
// The atlas bakes no glyph for it, so Find draws it as '?'.
constexpr char32_t kReplacement = 0xFFFD;

// 0, 0.5 or 1: where along the free space of a box a column or row of the anchor sits.
float ColumnFactor(Engine::TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
// Rows run from the top: upper anchors hug the top edge (factor 1 in y-up pixels).
float RowFactor(Engine::TextAnchor anchor) { return 1.f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

float LineWidth(const GlyphAtlas& atlas, const std::u32string& line, float scale) {
    float width = 0.f;
    for (char32_t c : line) width += atlas.Find(c).advance * scale;
    return width;
}

std::vector<std::u32string> SplitLines(const std::u32string& text) {
    // Starts with one empty line, so even empty text gives LayOut a width to take the maximum of.
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') lines.emplace_back();
        else if (c != U'\r') lines.back().push_back(c);
    }
    return lines;
}

// The length of a UTF-8 sequence by its lead byte, 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}
} // namespace

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = SequenceLength(lead);
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte.
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits. For the euro sign, E2 82 AC, it is 0x7F >> 3 =
        // 0x0F, and c goes from 2 to 0x82 to 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = ok && (next >> 6) == 0x2;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : kReplacement);
        i += ok ? static_cast<size_t>(length) : 1;
    }
    return out;
}

Engine::TextAlignment LineAlignmentOf(Engine::TextAnchor anchor) {
    // Needs anchors numbered row by row, three columns each, in the same order as the alignments.
    return static_cast<Engine::TextAlignment>(static_cast<int>(anchor) % 3);
}

TextBlock LayOut(const GlyphAtlas& atlas, const std::string& text, float pixelHeight, const Engine::Rect& box,
                 Engine::TextAnchor anchor, Engine::TextAlignment lines) {
    TextBlock block;
    if (pixelHeight <= 0.f) return block;
    const float scale = pixelHeight / GlyphAtlas::kBakedPixelHeight;
    const float lineHeight = atlas.LineHeight() * scale;
    std::vector<std::u32string> split = SplitLines(DecodeUtf8(text));
    std::vector<float> widths;
    for (const auto& line : split) widths.push_back(LineWidth(atlas, line, scale));
    glm::vec2 size(*std::max_element(widths.begin(), widths.end()), lineHeight * static_cast<float>(split.size()));
    // Text 80 wide in a box 200 wide with factor 0.5 starts 60 in. Text larger than the box makes
    // the free space negative and spills over, evenly on both sides when centred.
    glm::vec2 origin = box.position + (box.size - size) * glm::vec2(ColumnFactor(anchor), RowFactor(anchor));
    block.bounds = {origin, size};

    const float lineFactor = static_cast<float>(static_cast<int>(lines)) * 0.5f;
    for (size_t l = 0; l < split.size(); ++l) {
        // The first baseline lies one ascent below the block's top, and each further line one line
        // height lower.
        glm::vec2 pen(origin.x + (size.x - widths[l]) * lineFactor,
                      origin.y + size.y - static_cast<float>(l) * lineHeight - atlas.Ascent() * scale);
        for (char32_t c : split[l]) {
            const Glyph& g = atlas.Find(c);
            // Glyphs without ink, such as the space, add no quad but still move the pen.
            if (g.visible && g.size.x > 0.f && g.size.y > 0.f) {
                // Glyph offsets run down from the baseline; screen pixels run up.
                glm::vec2 topLeft = pen + glm::vec2(g.offset.x, -g.offset.y) * scale;
                glm::vec2 glyphSize = g.size * scale;
                block.glyphs.push_back({{{topLeft.x, topLeft.y - glyphSize.y}, glyphSize}, g.uvMin, g.uvMax});
            }
            pen.x += g.advance * scale;
        }
    }
    return block;
}

} // namespace Frontend::Text
