/*
 * Turns a list of asset references into pointers to loaded level settings, kept in file order.
 * ReadLevel resolves one entry, and Read collects the results.
 */
#include "CompositionRoot/Settings/GameSettings.h"

#include <engine/content/Assets.h>
#include <engine/content/JsonValue.h>
#include <engine/core/Errors.h>

namespace CompositionRoot::Settings {

namespace {
// {"asset": "settings/<level>.json"}: the level's own settings asset, which must name its scene.
const LevelSettings& ReadLevel(const Engine::JsonValue& entry) {
    Engine::JsonObject o(entry);
    Engine::JsonValue asset = o.Require("asset");
    o.Finish();
    std::string path = asset.As<std::string>();
    const LevelSettings& level = Engine::WithContext([&] { return asset.Where(); }, [&]() -> const LevelSettings& {
        return Engine::Assets::Settings<LevelSettings>(path);
    });
    // SceneName is empty by default, so this also catches a level file that leaves the key out.
    if (level.SceneName().empty()) asset.Fail(path + " has no SceneName");
    return level;
}
} // namespace

void Read(const Engine::JsonValue& value, GameSettings& s) {
    Engine::JsonObject o(value);
    // Cleared first, so a repeated read replaces the list instead of extending it; without a
    // Levels key it ends up empty.
    s.Levels.clear();
    if (auto levels = o.Find("Levels"))
        for (const Engine::JsonValue& entry : levels->Items()) s.Levels.push_back(&ReadLevel(entry));
    o.Finish();
}

void from_json(const Engine::Json& j, GameSettings& s) {
    Engine::ReadJsonFromCode(j, s);
}

} // namespace CompositionRoot::Settings
