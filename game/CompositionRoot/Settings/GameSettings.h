#pragma once
// The designer's list of levels, in the order they are played (a settings asset).
#include "CompositionRoot/Settings/LevelSettings.h"

#include <engine/content/JsonFwd.h>

#include <vector>

namespace Engine {
class JsonValue;
}

namespace CompositionRoot::Settings {

struct GameSettings {
    // The level settings assets themselves, shared with the level contexts that bind them.
    std::vector<const LevelSettings*> Levels;
};

// {"Levels": [{"asset": "settings/Level_01_Settings.json"}, ...]}; every level names its scene.
void Read(const Engine::JsonValue& value, GameSettings& settings);
// The same, for JSON built in code.
void from_json(const Engine::Json& j, GameSettings& settings);

} // namespace CompositionRoot::Settings
