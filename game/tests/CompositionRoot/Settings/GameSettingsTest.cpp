// The level list asset: its levels in order, shared with the level records they name.
#include "support/RuntimeFixture.h"

#include "CompositionRoot/Settings/GameSettings.h"
#include "CompositionRoot/Settings/LevelSettings.h"

#include <engine/content/Assets.h>
#include <engine/core/Exceptions.h>

#include <filesystem>
#include <string>

using CompositionRoot::Settings::GameSettings;
using CompositionRoot::Settings::LevelSettings;

namespace {

// Points the asset lookups at the GameFlow test data, so the relative paths in the tests resolve
// there.
class GameSettingsAsset : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so the content folder is chosen on a runtime that is already
        // prepared.
        RuntimeFixture::SetUp();
        UseContent(std::filesystem::path(CS_TEST_DATA_DIR) / "GameFlow");
    }
};

TEST_F(GameSettingsAsset, ListsTheLevelAssetsInOrderSharingThemWithTheirLevels) {
    const auto& game = Engine::Assets::Settings<GameSettings>("settings/Game.json");
    ASSERT_EQ(game.Levels.size(), 3u);
    EXPECT_EQ(game.Levels[0]->SceneName(), "FlowA");
    EXPECT_EQ(game.Levels[1]->SceneName(), "FlowB");
    EXPECT_EQ(game.Levels[2]->SceneName(), "FlowC");
    // Compares addresses, not values: loading the level's path directly must give the very record
    // the list points to, not an equal copy.
    EXPECT_EQ(game.Levels[1], &Engine::Assets::Settings<LevelSettings>("settings/FlowB.json"));
    EXPECT_EQ(game.Levels[1]->ResultCurrency(), 10);
}

TEST_F(GameSettingsAsset, ALevelWithoutASceneNameIsAContentError) {
    try {
        Engine::Assets::Settings<GameSettings>("settings/GameWithNamelessLevel.json");
        FAIL() << "expected a content error";
    } catch (const Engine::ContentException& e) {
        // The message names the list file and the entry first, then the level asset at fault.
        // Index 1 is the second level, so a designer can find both the reference and the file it
        // leads to.
        EXPECT_NE(std::string(e.what()).find("settings/GameWithNamelessLevel.json: 'Levels[1].asset': "
                                             "settings/Nameless.json has no SceneName"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
