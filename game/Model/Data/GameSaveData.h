#pragma once
// The game-wide save: which level is being played.
#include <engine/content/Json.h>

#include <string>

namespace Model::Data {

struct GameSaveData {
    // Scene name of the level most recently built; empty before the first level.
    std::string currentLevelName;
};

void to_json(Engine::OrderedJson& j, const GameSaveData& record);
// Missing members keep their defaults; a wrong type throws JsonFormatException.
void from_json(const Engine::Json& j, GameSaveData& record);

} // namespace Model::Data
