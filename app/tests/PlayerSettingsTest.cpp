// The player's settings file: read back as written, brought into range, and set aside when it
// cannot be read.
#include "PlayerSettings.h"
#include "support/RuntimeFixture.h"

#include <engine/content/Json.h>
#include <engine/core/Application.h>

#include <filesystem>

namespace {

using App::PlayerSettings;

// Checks Load and Save against a real folder, writing and reading the raw file beside them so that
// its format is tested too. In each case here Load returns usable settings, whether the file is
// absent, out of range, of the wrong shape or impossible to open. What differs is what becomes of
// the file.
class PlayerSettingsTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        DataFolder();
    }
};

TEST_F(PlayerSettingsTest, WhatIsSavedLoadsBackAndNothingSavedLoadsTheDefaults) {
    const PlayerSettings defaults = PlayerSettings::Load();
    EXPECT_EQ(defaults.speed, 1);
    EXPECT_FLOAT_EQ(defaults.volume, 0.8f);
    EXPECT_FALSE(defaults.muted);
    EXPECT_TRUE(defaults.hintsDone.empty());
    // Loading alone must not create the file.
    EXPECT_FALSE(DataFolder().Exists("settings.json"));

    PlayerSettings s;
    s.speed = 3;
    s.volume = 0.25f;
    s.muted = true;
    s.MarkHintDone("TapCustomer");
    // Marked twice on purpose: the saved list below holds the name once.
    s.MarkHintDone("TapCustomer");
    ASSERT_TRUE(s.Save());
    // Compared as parsed JSON, so spacing does not matter. 0.25 is exact as a float and so equals
    // the number in the text, which 0.8 would not.
    EXPECT_EQ(
        Engine::Json::parse(DataFolder().Read("settings.json")),
        Engine::Json::parse(R"({"speed": 3, "volume": 0.25, "muted": true, "hintsDone": ["TapCustomer"]})"));
    const PlayerSettings loaded = PlayerSettings::Load();
    EXPECT_EQ(loaded.speed, 3);
    EXPECT_FLOAT_EQ(loaded.volume, 0.25f);
    EXPECT_TRUE(loaded.muted);
    EXPECT_TRUE(loaded.HintDone("TapCustomer"));
    EXPECT_FALSE(loaded.HintDone("TapToilet"));
}

TEST_F(PlayerSettingsTest, ValuesOutOfRangeAreBroughtInAndAFileOfTheWrongShapeIsSetAside) {
    // Speed 9 comes down to 3 and volume -2 up to 0; the unknown key does not spoil the rest.
    DataFolder().Write("settings.json", R"({"speed": 9, "volume": -2, "theme": "dark"})");
    PlayerSettings s = PlayerSettings::Load();
    EXPECT_EQ(s.speed, 3);
    EXPECT_EQ(s.volume, 0.f);

    DataFolder().Write("settings.json", R"({"muted": "yes"})");
    s = PlayerSettings::Load();
    EXPECT_FALSE(s.muted);
    EXPECT_EQ(DataFolder().Read("settings.json.corrupt"), R"({"muted": "yes"})");
    // The file was moved, not copied, so its name is free for the next save.
    EXPECT_FALSE(DataFolder().Exists("settings.json"));
}

// Settings hold no progress: what stands at their name is left alone and the game plays on.
TEST_F(PlayerSettingsTest, AFileThatCannotBeOpenedGivesTheDefaultsAndIsNotWrittenOver) {
    const auto settings = DataFolder().File("settings.json");
    DataFolder().Write("elsewhere.json", R"({"speed": 3})");
    using Make = void (*)(const std::filesystem::path&, const std::filesystem::path&);
    const std::vector<std::pair<const char*, Make>> cases = {
        {"a folder", [](const auto& at, const auto&) { std::filesystem::create_directory(at); }},
        {"a link", [](const auto& at, const auto& to) { std::filesystem::create_symlink(to, at); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        make(settings, DataFolder().File("elsewhere.json"));
        const PlayerSettings loaded = PlayerSettings::Load();
        // Through the link this would be 3, so 1 shows that the link was not followed.
        EXPECT_EQ(loaded.speed, 1);
        EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "settings.json cannot be opened"));
        EXPECT_EQ(Engine::Application::ExitCode(), 0);
        EXPECT_FALSE(loaded.Save());
        // is_directory follows links, and this one leads to a plain file, so only the first case
        // gives true.
        EXPECT_EQ(std::filesystem::is_directory(settings), std::string(what) == "a folder");
        EXPECT_EQ(DataFolder().Read("elsewhere.json"), R"({"speed": 3})");
        // Removes the empty folder or the link itself, not what it points to, and frees the name
        // for the next case.
        std::filesystem::remove(settings);
    }
}

} // namespace
