// Handicapped customers come with the level's accessible toilet: its purchase hook opens the level
// to them, and the level save keeps it so.
#include "Fixtures/LedgerLevel.h"

#include <engine/content/Json.h>

namespace LedgerTest {
namespace {

using HandicappedUnlock = LedgerLevel;

TEST_F(HandicappedUnlock, BuyingTheAccessibleToiletLetsHandicappedCustomersComeFromThenOn) {
    ASSERT_TRUE(Start());
    Press(Slot("Queue Place 1"));
    Press(Slot("Queue Place 2"));
    EXPECT_FALSE(levelSave->handicappedUnlocked);
    Press(Slot("Accessible Toilet"));
    EXPECT_TRUE(levelSave->handicappedUnlocked);

    ASSERT_TRUE(Restart());
    EXPECT_TRUE(levelSave->handicappedUnlocked);
    EXPECT_EQ(ReadJson("LedgerA_save.json")["handicappedUnlocked"], true);
}

} // namespace
} // namespace LedgerTest
