#pragma once
// The font's glyphs baked once with stb_truetype into one coverage picture, with each glyph's
// place in it and its metrics at the baked size. Text of any size is drawn by scaling.
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

namespace Frontend::Text {

struct Glyph {
    glm::vec2 uvMin{0.f}, uvMax{0.f}; // in the atlas, rows from the top
    glm::vec2 offset{0.f};            // top-left corner from the pen on the baseline, y down
    glm::vec2 size{0.f};              // in pixels at the baked size
    float advance = 0.f;
    bool visible = false; // false for spaces: nothing to draw, only the advance
};

class GlyphAtlas {
public:
    static constexpr float kBakedPixelHeight = 48.f;
    static constexpr int kSize = 1024;

    // Bakes printable ASCII, Latin-1 and a few signs the game shows; throws FontMissing for a
    // file that cannot be read or is not a font.
    static GlyphAtlas FromFile(const std::filesystem::path& ttf);

    // The glyph for a code point; '?' for one the atlas lacks.
    const Glyph& Find(char32_t codePoint) const;
    // Baseline to the top of the tallest letters and to the next line, at the baked size.
    float Ascent() const { return _ascent; }
    float LineHeight() const { return _lineHeight; }

    // One byte of coverage per pixel, kSize x kSize, rows from the top.
    const std::vector<uint8_t>& Coverage() const { return _coverage; }

private:
    std::map<char32_t, Glyph> _glyphs;
    std::vector<uint8_t> _coverage;
    float _ascent = 0.f;
    float _lineHeight = 0.f;
};

} // namespace Frontend::Text
