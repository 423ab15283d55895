/*
 * Bakes the glyphs of a font file into one square coverage texture and records for each code point
 * where it lies there, how to place it and how far it advances. FromFile reads the bytes, checks
 * their structure, packs the ranges and then takes the line metrics; Find serves lookups from the
 * finished table. Metrics are in pixels at kBakedPixelHeight, so users scale them to the height
 * they want.
 */
#include "frontend/text/GlyphAtlas.h"

#include "frontend/text/FontLocator.h"

#include <stb/stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

namespace Frontend::Text {

namespace {
// Both ends are included, so 32 to 126 holds 126 - 32 + 1 = 95 code points.
struct Range {
    char32_t first, last;
};
// ASCII, Latin-1 (with the multiplication sign), the euro sign and the ellipsis.
constexpr std::array<Range, 4> kRanges{{{32, 126}, {160, 255}, {0x20AC, 0x20AC}, {0x2026, 0x2026}}};

uint32_t Big32(const std::vector<uint8_t>& d, size_t at) {
    return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) | d[at + 3];
}

// stb_truetype trusts the file it is given: before handing it over, check that it is a single
// TrueType font whose table directory and every table lie inside the file, with the tables the
// baking reads.
bool LooksLikeTrueType(const std::vector<uint8_t>& d) {
    if (d.size() < 12) return false;
    uint32_t version = Big32(d, 0);
    if (version != 0x00010000u && version != 0x74727565u /* 'true' */) return false;
    size_t tables = (size_t(d[4]) << 8) | d[5];
    // The directory follows a 12-byte header with 16 bytes a table: 10 tables need at least 172
    // bytes. This must hold before the loop reads an entry.
    if (12 + tables * 16 > d.size()) return false;
    int required = 0;
    for (size_t i = 0; i < tables; ++i) {
        size_t entry = 12 + i * 16;
        // Held in 64 bits, so that the sum of two 32-bit values cannot wrap round and pass the
        // check.
        uint64_t offset = Big32(d, entry + 8), length = Big32(d, entry + 12);
        if (offset + length > d.size()) return false;
        std::string tag(reinterpret_cast<const char*>(&d[entry]), 4);
        for (const char* needed : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
            required += tag == needed;
    }
    return required == 7;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontMissing("Cannot read the font " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

GlyphAtlas GlyphAtlas::FromFile(const std::filesystem::path& ttf) {
    std::vector<uint8_t> data = ReadFile(ttf);
    // The font info points into data rather than copying it, so data must live until the last
    // stbtt call.
    stbtt_fontinfo font;
    if (!LooksLikeTrueType(data) || !stbtt_InitFont(&font, data.data(), 0))
        throw FontMissing("Not a TrueType font: " + ttf.string());

    GlyphAtlas atlas;
    atlas._coverage.assign(static_cast<size_t>(kSize) * kSize, 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, atlas._coverage.data(), kSize, kSize, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pack, 2, 2);
    for (const Range& r : kRanges) {
        std::vector<stbtt_packedchar> packed(r.last - r.first + 1);
        stbtt_PackFontRange(&pack, data.data(), 0, kBakedPixelHeight, static_cast<int>(r.first),
                            static_cast<int>(packed.size()), packed.data());
        for (size_t i = 0; i < packed.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            Glyph g;
            g.uvMin = glm::vec2(p.x0, p.y0) / static_cast<float>(kSize);
            g.uvMax = glm::vec2(p.x1, p.y1) / static_cast<float>(kSize);
            g.offset = {p.xoff, p.yoff};
            // Taken from the offsets, not the atlas rectangle, which is about twice as large each
            // way because of the 2x2 oversampling.
            g.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
            g.advance = p.xadvance;
            g.visible = !stbtt_IsGlyphEmpty(&font, stbtt_FindGlyphIndex(&font, static_cast<int>(r.first + i)));
            atlas._glyphs[r.first + static_cast<char32_t>(i)] = g;
        }
    }
    stbtt_PackEnd(&pack);

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    float scale = stbtt_ScaleForPixelHeight(&font, kBakedPixelHeight);
    atlas._ascent = static_cast<float>(ascent) * scale;
    // Descent is normally negative, so subtracting it adds the depth below the baseline.
    atlas._lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
    return atlas;
}

const Glyph& GlyphAtlas::Find(char32_t codePoint) const {
    auto it = _glyphs.find(codePoint);
    if (it != _glyphs.end()) return it->second;
    // '?' lies in the first baked range, so at() finds it in an atlas made by FromFile.
    return _glyphs.at(U'?');
}

} // namespace Frontend::Text
