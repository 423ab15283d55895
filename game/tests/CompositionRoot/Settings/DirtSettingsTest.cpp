/*
 * Loads a dirt record from its file and checks that Poop has a template while Pee and Vomit stay
 * null.
 */
#include "Fixtures/SettingsAssets.h"

#include "CompositionRoot/Settings/DirtSettings.h"

#include <engine/content/Assets.h>

using namespace CompositionRoot::Settings;
using SettingsTest::SettingsAssets;

TEST_F(SettingsAssets, ADirtRecordLoadsFromItsFile) {
    const auto& dirt = Engine::Assets::Settings<DirtSettings>("settings/Dirt.json");
    EXPECT_NE(dirt.Poop(), nullptr);
    EXPECT_EQ(dirt.Pee(), nullptr);
    EXPECT_EQ(dirt.Vomit(), nullptr);
}
