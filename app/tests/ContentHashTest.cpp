// The content hash changes with every JSON file that shapes play and with nothing else.
#include "ContentHash.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentHash, ChangesWithTheJsonOfPlayAndNotWithPicturesOrSounds) {
    TestSupport::TempFolder content;
    content.Write("scenes/Level1.scene.json", "{}");
    content.Write("settings/Toilets/A.json", "{\"a\": 1}");
    const uint64_t start = App::ContentHash(content.Path());
    EXPECT_EQ(App::ContentHash(content.Path()), start);

    content.Write("sprites/Coin.png", "png");
    content.Write("sprites/sheet.json", "{}");
    content.Write("sounds/pay.wav", "wav");
    content.Write("scenes/notes.txt", "designer notes");
    EXPECT_EQ(App::ContentHash(content.Path()), start);

    content.Write("settings/Toilets/A.json", "{\"a\": 2}");
    const uint64_t edited = App::ContentHash(content.Path());
    EXPECT_NE(edited, start);
    // The same bytes under another name are other content.
    content.Remove("settings/Toilets/A.json");
    content.Write("settings/Toilets/B.json", "{\"a\": 2}");
    EXPECT_NE(App::ContentHash(content.Path()), edited);
}

} // namespace
