// The UI font is found where the system keeps it; without it the error says what to install.
#include <frontend/text/FontLocator.h>
#include <frontend/text/GlyphAtlas.h>

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Frontend::Text;

// The tests follow a font from the search for its path to the baked atlas. FontCandidates lists
// the places, FindDejaVuSans picks one that exists, and GlyphAtlas::FromFile reads it. Both of the
// later steps report failure as FontMissing, so a caller has one exception to handle. The tests
// that bake or cut a real font need DejaVu Sans installed.
TEST(FontLocator, LooksInEveryXdgDataFolderFirst) {
    const char* previous = std::getenv("XDG_DATA_DIRS");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    setenv("XDG_DATA_DIRS", "/opt/a:/opt/b", 1);
    auto candidates = FontCandidates();
    // The variable is restored before the assertions, since a failing ASSERT returns at once and
    // would leave the changed value to later tests.
    if (previous) setenv("XDG_DATA_DIRS", saved.c_str(), 1);
    else unsetenv("XDG_DATA_DIRS");
    ASSERT_GE(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], "/opt/a/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(candidates[1], "/opt/b/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST(FontLocator, AMissingFontNamesThePlacesAndThePackage) {
    TestSupport::TempFolder folder;
    auto nowhere = folder.Path() / "DejaVuSans.ttf";
    try {
        FindDejaVuSans({nowhere});
        FAIL() << "found a font that is not there";
    } catch (const FontMissing& e) {
        std::string what = e.what();
        EXPECT_NE(what.find(nowhere.string()), std::string::npos) << what;
        EXPECT_NE(what.find("fonts-dejavu-core"), std::string::npos) << what;
    }
    folder.Write("DejaVuSans.ttf", "not a font");
    // The search accepts the file by its presence alone; its content is judged only when the atlas
    // is loaded.
    EXPECT_EQ(FindDejaVuSans({nowhere}), nowhere);
    EXPECT_THROW(GlyphAtlas::FromFile(nowhere), FontMissing) << "a file that is no font is refused";
    // A real font's start with the rest cut off: its tables point past the end of the file.
    std::ifstream real(FindDejaVuSans(), std::ios::binary);
    std::string head(4096, '\0');
    real.read(head.data(), static_cast<std::streamsize>(head.size()));
    folder.Write("DejaVuSans.ttf", head);
    EXPECT_THROW(GlyphAtlas::FromFile(nowhere), FontMissing) << "a cut-off font is refused before it is read";
}

TEST(FontLocator, TheSystemsDejaVuSansBakesEveryPrintableLetter) {
    GlyphAtlas atlas = GlyphAtlas::FromFile(FindDejaVuSans());
    for (char32_t c : std::u32string(U"AZaz09$%\u00E9\u00D7\u20AC")) {
        const Glyph& g = atlas.Find(c);
        EXPECT_GT(g.advance, 0.f) << static_cast<uint32_t>(c);
        EXPECT_GT(g.size.x * g.size.y, 0.f) << static_cast<uint32_t>(c);
    }
    size_t inked = 0;
    // Each comparison adds 0 or 1, so this counts the pixels with any ink.
    for (uint8_t v : atlas.Coverage()) inked += v > 0;
    EXPECT_GT(inked, 10000u) << "the letters are drawn into the atlas";
}
