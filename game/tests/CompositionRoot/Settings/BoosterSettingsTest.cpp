/*
 * Checks the booster record's defaults, its loading from a file and the values its JSON reader
 * refuses. The refusal tests call from_json directly on short texts, so each failure comes from
 * the one key in the text and needs no asset file.
 */
#include "Fixtures/SettingsAssets.h"

#include "CompositionRoot/Settings/BoosterSettings.h"

#include <engine/content/Assets.h>
#include <engine/content/Json.h>
#include <engine/core/Exceptions.h>

using namespace CompositionRoot::Settings;
using SettingsTest::SettingsAssets;

TEST(BoosterSettings, AFreshRecordHasNoTemplateAndTheDefaultTimes) {
    const BoosterSettings booster;
    EXPECT_EQ(booster.BoosterTemplate(), nullptr);
    EXPECT_FLOAT_EQ(booster.BoosterSpawnDelay(), 30.f);
    EXPECT_FLOAT_EQ(booster.BoosterLifetime(), 10.f);
    EXPECT_FLOAT_EQ(booster.BoosterActionTime(), 10.f);
    // A multiplier of 1 is neutral: scaling a time by it changes nothing.
    EXPECT_FLOAT_EQ(booster.CustomerSpawnTimeMultiplier(), 1.f);
}

TEST_F(SettingsAssets, ABoosterRecordLoadsFromItsFile) {
    const auto& booster = Engine::Assets::Settings<BoosterSettings>("settings/Booster.json");
    ASSERT_NE(booster.BoosterTemplate(), nullptr);
    EXPECT_FLOAT_EQ(booster.BoosterSpawnDelay(), 12.5f);
    EXPECT_FLOAT_EQ(booster.CurrencyIncomeMultiplier(), 2.f);
    EXPECT_FLOAT_EQ(booster.BoosterLifetime(), 10.f);
}

// Zero is refused along with negative values, so the lower bound for these four multipliers is
// exclusive.
TEST(BoosterSettings, MultipliersThatWouldStallOrReverseTheLevelAreRefused) {
    for (const char* text :
         {R"({"CustomerMovementSpeedMultiplier": 0})", R"({"CustomerWaitingTimeMultiplier": -1})",
          R"({"CustomerSpawnTimeMultiplier": 0})", R"({"CustomerInteractionSpeedMultiplier": 0})"}) {
        // A new record for each text keeps values left by a read that threw out of the next case.
        BoosterSettings settings;
        EXPECT_THROW(from_json(Engine::Json::parse(text), settings), Engine::ContentException) << text;
    }
    BoosterSettings fine;
    EXPECT_NO_THROW(from_json(Engine::Json::parse(R"({"CustomerMovementSpeedMultiplier": 1.5})"), fine));
    // Values of the wrong kind or beyond a float are refused too, not read as 1 or infinity.
    for (const char* text : {R"({"BoosterSpawnDelay": true})", R"({"BoosterLifetime": 1e39})",
                             R"({"BoosterActionTime": "5"})"}) {
        // The largest float is about 3.4e38, so 1e39 still parses as a double and only fails when
        // it has to fit the float field.
        BoosterSettings settings;
        EXPECT_THROW(from_json(Engine::Json::parse(text), settings), Engine::ContentException) << text;
    }
}
