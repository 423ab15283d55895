#pragma once
// The saved state of the level's Joker. Note the flag order: unlocked before purchased.
#include <engine/content/JsonFwd.h>

#include <string>

namespace Engine {
class JsonValue;
}

namespace Model::Data {

struct JokerData {
    std::string id;
    bool isUnlocked = false;
    bool isPurchased = false;
};

void to_json(Engine::OrderedJson& j, const JokerData& record);
void Read(const Engine::JsonValue& value, JokerData& record);

} // namespace Model::Data
