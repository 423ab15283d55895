#pragma once
// The designer's list of levels, in the order they are played (a settings asset).
#include "CompositionRoot/Settings/LevelSettings.h"

#include <engine/content/Json.h>

#include <vector>

namespace CompositionRoot::Settings {

struct GameSettings {
    // The level settings assets themselves, shared with the level contexts that bind them.
    std::vector<const LevelSettings*> Levels;
};

// {"Levels": [{"asset": "settings/Level_01_Settings.json"}, ...]}; every level names its scene.
void from_json(const Engine::Json& j, GameSettings& settings);

} // namespace CompositionRoot::Settings
