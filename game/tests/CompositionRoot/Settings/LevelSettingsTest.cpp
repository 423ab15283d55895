// The designer's level record: the customer payment, defaults and refused values.
#include "CompositionRoot/Settings/LevelSettings.h"

#include <engine/content/Json.h>
#include <engine/core/Exceptions.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using CompositionRoot::Settings::LevelSettings;

namespace {

// Reads the text into a fresh record, so keys it leaves out show their defaults. Exceptions from
// from_json pass through to the caller, which the refusal test relies on.
LevelSettings Parse(const char* json) {
    LevelSettings settings;
    from_json(Engine::Json::parse(json), settings);
    return settings;
}

TEST(LevelSettings, ResultCurrencyIsTheSinglePrecisionProductTruncatedTowardZero) {
    struct Case {
        const char* json;
        int32_t expected;
    };
    // The empty record pays its default amount of 50 times its default multiplier of 1. In the
    // last case 2000000000 * 4 is 8000000000, well above the int32_t maximum of 2147483647, which
    // is paid instead.
    const std::vector<Case> cases = {
        {"{}", 50},
        {R"({"RewardedCurrencyAmount": 50, "LevelCurrencyMultiplier": 1.5})", 75},
        {R"({"RewardedCurrencyAmount": 7, "LevelCurrencyMultiplier": 1.5})", 10},
        {R"({"RewardedCurrencyAmount": 0, "LevelCurrencyMultiplier": 123.4})", 0},
        {R"({"RewardedCurrencyAmount": 1, "LevelCurrencyMultiplier": 0.99})", 0},
        // 2^24 + 1 has no float: single precision gives 2^24 where double would not.
        {R"({"RewardedCurrencyAmount": 16777217, "LevelCurrencyMultiplier": 1})", 16777216},
        // Beyond the 32-bit range saturates instead of converting into undefined behaviour.
        {R"({"RewardedCurrencyAmount": 2000000000, "LevelCurrencyMultiplier": 4})",
         std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.json).ResultCurrency(), c.expected) << c.json;
}

TEST(LevelSettings, MissingFieldsTakeTheirDefaultsAndBadValuesAreRefused) {
    // Only the scene name is given, so every other value checked below comes from the record's
    // defaults.
    LevelSettings defaults = Parse(R"({"SceneName": "Level1"})");
    EXPECT_EQ(defaults.SceneName(), "Level1");
    EXPECT_EQ(defaults.RewardedCurrencyAmount(), 50);
    EXPECT_FLOAT_EQ(defaults.LevelCurrencyMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(defaults.CommonCustomerWaitingTime(), 5.f);
    EXPECT_FLOAT_EQ(defaults.VipCustomerWaitingTime(), 10.f);
    EXPECT_FLOAT_EQ(defaults.HandicappedSpawnChance(), 0.1f);
    EXPECT_FLOAT_EQ(defaults.CustomerSpawnDelay(), 5.f);
    EXPECT_FLOAT_EQ(defaults.VipCustomerSpawnDelay(), 60.f);

    // The texts cover wrong kinds, a fraction for a whole number, an unknown key, a list in place
    // of the record, and negative values. 3000000000 is a whole number but exceeds int32_t, and
    // 1e39 exceeds float. Such an amount is refused while reading, whereas a product that grows
    // too large is capped.
    for (const char* bad : {R"({"SceneName": 1})", R"({"RewardedCurrencyAmount": 3000000000})",
                            R"({"RewardedCurrencyAmount": 2.5})", R"({"CustomerSpawnDelay": "5"})",
                            R"({"LevelCurrencyMultiplier": 1e39})", R"({"Comment": "a typo or a stray key"})",
                            "[]", R"({"RewardedCurrencyAmount": -7})", R"({"LevelCurrencyMultiplier": -1.5})",
                            R"({"VipCustomerWaitingTime": -0.1})", R"({"HandicappedSpawnChance": -0.01})",
                            R"({"VipCustomerSpawnDelay": -60})"})
        EXPECT_THROW(Parse(bad), Engine::ContentException) << bad;
}

} // namespace
