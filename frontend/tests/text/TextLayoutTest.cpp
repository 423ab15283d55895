// Text is placed against its box by the anchor, line by line, at the size asked for.
#include <frontend/text/FontLocator.h>
#include <frontend/text/TextLayout.h>

#include <gtest/gtest.h>

using namespace Frontend::Text;
using Engine::Rect;
using Engine::TextAlignment;
using Engine::TextAnchor;

namespace {
// One baked atlas serves the layout tests, which place strings in a fixed box and compare the
// resulting block and glyph rectangles. LayOut takes text, size, box, anchor and line alignment,
// and returns the bounds with one quad per visible letter. Coordinates grow upward, so upper
// anchors give the larger y. The Utf8 tests stand apart from the fixture and check the decoding of
// text into code points.
class TextLayoutTest : public ::testing::Test {
protected:
    // Baking runs once for the suite rather than before each test; the tests only read the atlas.
    static void SetUpTestSuite() { atlas = new GlyphAtlas(GlyphAtlas::FromFile(FindDejaVuSans())); }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }
    static GlyphAtlas* atlas;
    // The box spans 100 to 500 across and 200 to 300 up. Its corner is off the origin so that a
    // layout ignoring the position fails.
    const Rect box{{100.f, 200.f}, {400.f, 100.f}};
};
GlyphAtlas* TextLayoutTest::atlas = nullptr;
} // namespace

TEST_F(TextLayoutTest, TheAnchorPlacesTheBlockAgainstTheBoxsEdgesOrCentre) {
    const struct {
        TextAnchor anchor;
        float x, y; // where the block's lower-left corner lands, as fractions of the free space
    } cases[] = {{TextAnchor::UpperLeft, 0, 1},   {TextAnchor::UpperCenter, 0.5f, 1}, {TextAnchor::UpperRight, 1, 1},
                 {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextBlock block = LayOut(*atlas, "Balance 120", 30.f, box, c.anchor, LineAlignmentOf(c.anchor));
        // If a block were 160 wide, 240 would be free, and a centred anchor would put its left
        // edge at 100 + 0.5 x 240 = 220.
        glm::vec2 free = box.size - block.bounds.size;
        EXPECT_NEAR(block.bounds.position.x, box.position.x + free.x * c.x, 1e-3f);
        EXPECT_NEAR(block.bounds.position.y, box.position.y + free.y * c.y, 1e-3f);
        ASSERT_EQ(block.glyphs.size(), 10u) << "one quad per visible letter, none for the space";
        for (const auto& g : block.glyphs) {
            // Two units of slack let a letter's quad reach a little past the block, whose bounds
            // need not enclose the quads exactly.
            EXPECT_GE(g.rect.position.x, block.bounds.position.x - 2.f);
            EXPECT_LE(g.rect.Max().x, block.bounds.Max().x + 2.f);
        }
    }
}

TEST_F(TextLayoutTest, SizeScalesTheBlockAndLinesStackDownward) {
    TextBlock small = LayOut(*atlas, "Coins", 20.f, box, TextAnchor::UpperLeft, TextAlignment::Left);
    TextBlock large = LayOut(*atlas, "Coins", 40.f, box, TextAnchor::UpperLeft, TextAlignment::Left);
    EXPECT_NEAR(large.bounds.size.x, 2.f * small.bounds.size.x, 1e-3f);
    EXPECT_NEAR(large.bounds.size.y, 2.f * small.bounds.size.y, 1e-3f);
    EXPECT_NEAR(small.bounds.size.y, 20.f, 5.f) << "a line is about the font's size tall";

    TextBlock two = LayOut(*atlas, "WWWW\nW", 20.f, box, TextAnchor::UpperLeft, TextAlignment::Center);
    EXPECT_NEAR(two.bounds.size.y, 2.f * small.bounds.size.y, 1e-3f);
    // Four letters and one make five quads; the line break makes none.
    ASSERT_EQ(two.glyphs.size(), 5u);
    const auto& lone = two.glyphs.back();
    // The top of the last letter must lie under the bottom of the first.
    EXPECT_LT(lone.rect.Max().y, two.glyphs.front().rect.position.y) << "the second line is below the first";
    EXPECT_NEAR(lone.rect.Center().x, two.bounds.Center().x, 2.f) << "a centred short line sits in the middle";
}

TEST_F(TextLayoutTest, NothingIsPlacedAtSizeZeroAndUnknownLettersShowAQuestionMark) {
    EXPECT_TRUE(LayOut(*atlas, "hidden", 0.f, box, TextAnchor::UpperLeft, TextAlignment::Left).glyphs.empty());
    // These three bytes encode one code point, so one glyph is expected, not three.
    TextBlock unknown = LayOut(*atlas, "\xE4\xB8\xAD", 20.f, box, TextAnchor::UpperLeft, TextAlignment::Left);
    TextBlock question = LayOut(*atlas, "?", 20.f, box, TextAnchor::UpperLeft, TextAlignment::Left);
    ASSERT_EQ(unknown.glyphs.size(), 1u);
    // Equal texture corners show that both quads draw the same picture in the atlas.
    EXPECT_EQ(unknown.glyphs[0].uvMin, question.glyphs[0].uvMin);
}

TEST(Utf8, DecodesCodePointsAndReplacesMalformedBytes) {
    // Sequences of one, two and three bytes decode to one code point each.
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC"), std::u32string({U'A', U'\u00E9', U'\u20AC'}));
    EXPECT_EQ(DecodeUtf8("\xFF" "a"), std::u32string({U'\uFFFD', U'a'}));
    // Each of the two stranded bytes gets its own replacement character.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), std::u32string({U'\uFFFD', U'\uFFFD'})) << "a cut-off sequence";
    // Only the lead byte is replaced. Decoding resumes at the next byte, so the letter after it
    // survives.
    EXPECT_EQ(DecodeUtf8("\xC3" "a"), std::u32string({U'\uFFFD', U'a'})) << "a lead byte without its follower";
}
