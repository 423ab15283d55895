#pragma once
// The game-wide save: which level is being played.
#include <engine/content/JsonFwd.h>

#include <string>

namespace Engine {
class JsonValue;
}

namespace Model::Data {

struct GameSaveData {
    // Scene name of the level most recently built; empty before the first level.
    std::string currentLevelName;
};

void to_json(Engine::OrderedJson& j, const GameSaveData& record);
// Missing members keep their defaults, unknown ones are skipped; a wrong type is a content error.
void Read(const Engine::JsonValue& value, GameSaveData& record);

} // namespace Model::Data
