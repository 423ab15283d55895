// Designer assets refuse what a designer could mistype: unknown keys and out-of-range values, each
// named by file and key. Saves are tolerant; a save record set inside a template is not.
#include "Fixtures/SettingsAssets.h"

#include "CompositionRoot/ComponentTypes.h"
#include "CompositionRoot/Settings/ActorsSettings.h"
#include "CompositionRoot/Settings/BoosterSettings.h"
#include "CompositionRoot/Settings/DirtSettings.h"
#include "CompositionRoot/Settings/GameSettings.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "CompositionRoot/Settings/ToiletSettings.h"

#include <engine/content/Assets.h>
#include <engine/content/Prefab.h>
#include <engine/core/Exceptions.h>
#include <engine/core/Runtime.h>

#include <functional>
#include <string>
#include <vector>

using namespace CompositionRoot::Settings;
using SettingsTest::SettingsAssets;

// Each case loads one faulty asset and compares the start of the error text. Key paths join nested
// names with dots and count list entries from 0, so 'AllowedInteractions[1]' is the second entry
// of that list.
TEST_F(SettingsAssets, DesignerAssetsRefuseUnknownKeysAndOutOfRangeValuesNamingFileAndKey) {
    using Engine::Assets;
    // The prefab cases build components by type name. Unless the types are registered first, those
    // templates would be refused for an unknown type and never reach the key under test.
    CompositionRoot::RegisterComponentTypes();
    struct Case {
        const char* file;
        // Wraps the differing ways to load, so the loop can treat all cases alike. Settings are
        // read in one call, while a prefab case also instantiates, so a refusal at either step is
        // caught.
        std::function<void(const std::string&)> load;
        // Holds the text after the file name and the ": " that the loop adds. For
        // NegativeDelay.json the whole expected start is "settings/strict/NegativeDelay.json:
        // 'CustomerSpawnDelay': must be at least 0.0, got -5".
        const char* expected; // follows the file name
    };
    // Limits are printed in the kind of their field: 0.0 for the float settings, 0 for whole
    // numbers such as Price. Limits at 0 are inclusive here, unlike those of the booster
    // multipliers.
    const std::vector<Case> cases = {
        {"settings/strict/UnknownLevelKey.json",
         [](const std::string& f) { Assets::Settings<LevelSettings>(f); }, "'Comment': unknown key"},
        {"settings/strict/LevelEntryKey.json",
         [](const std::string& f) { Assets::Settings<GameSettings>(f); }, "'Levels[0].note': unknown key"},
        {"settings/strict/NeedOutOfRange.json",
         [](const std::string& f) { Assets::Settings<ToiletSettings>(f); },
         "'AllowedInteractions[1]': expected a whole number from 0 to 2, got 7"},
        {"settings/strict/SexOutOfRange.json",
         [](const std::string& f) { Assets::Settings<ActorsSettings>(f); },
         "'PossibleSexes[1]': expected a whole number from 0 to 1, got 2"},
        {"settings/strict/TemplateKey.json", [](const std::string& f) { Assets::Settings<DirtSettings>(f); },
         "'Poop.scale': unknown key"},
        {"settings/strict/BoosterText.json",
         [](const std::string& f) { Assets::Settings<BoosterSettings>(f); },
         "'BoosterLifetime': expected a number, got \"5\""},
        {"prefabs/strict/CustomerType7.json",
         [](const std::string& f) { Assets::LoadPrefab(f)->InstantiateOrThrow(nullptr, nullptr); },
         "'components[0].CustomerType': expected a whole number from 0 to 2, got 7"},
        {"prefabs/strict/TransformTypo.json",
         [](const std::string& f) { Assets::LoadPrefab(f)->InstantiateOrThrow(nullptr, nullptr); },
         "'transform.positon': unknown key"},
        {"settings/strict/NegativeDelay.json",
         [](const std::string& f) { Assets::Settings<LevelSettings>(f); },
         "'CustomerSpawnDelay': must be at least 0.0, got -5"},
        {"settings/strict/ChanceAboveOne.json",
         [](const std::string& f) { Assets::Settings<LevelSettings>(f); },
         "'HandicappedSpawnChance': must be from 0.0 to 1.0, got 1.5"},
        {"settings/strict/NegativeBudget.json",
         [](const std::string& f) { Assets::Settings<LevelSettings>(f); },
         "'CommonCustomerWaitingTime': must be at least 0.0, got -1"},
        {"settings/strict/NegativeBoostTime.json",
         [](const std::string& f) { Assets::Settings<BoosterSettings>(f); },
         "'BoosterActionTime': must be at least 0.0, got -10"},
        {"prefabs/strict/NegativePrice.json",
         [](const std::string& f) { Assets::LoadPrefab(f)->InstantiateOrThrow(nullptr, nullptr); },
         "'components[0].Price': must be at least 0, got -100"},
        {"prefabs/strict/NegativeSlotId.json",
         [](const std::string& f) { Assets::LoadPrefab(f)->InstantiateOrThrow(nullptr, nullptr); },
         "'components[0].SlotData.id': must be at least 0, got -1"},
        // A save record set by the designer follows the designer's rules, not the save's.
        {"prefabs/strict/SlotDataKey.json",
         [](const std::string& f) { Assets::LoadPrefab(f)->InstantiateOrThrow(nullptr, nullptr); },
         "'components[0].SlotData.colour': unknown key"},
    };
    for (const Case& c : cases) {
        // All cases share the same assertion lines, so the trace is what tells which asset failed.
        SCOPED_TRACE(c.file);
        try {
            c.load(c.file);
            // Reached only when the load returned without throwing. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::ContentException& e) {
            // Searching backwards from position 0 can match only at the very start, so the result
            // is 0 for a message that begins with the expected text and npos otherwise. Anything
            // after that text is left open.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.file) + ": " + c.expected, 0), 0u)
                << e.what();
        }
    }
    // Checked once after the loop, so an object left by any one of the prefab cases would show up
    // here.
    EXPECT_TRUE(Engine::Runtime::Objects().empty()) << "a refused template leaves nothing behind";
}
