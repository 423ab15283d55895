#pragma once
// The saved state of the level's Cleaner. Note the flag order: unlocked before purchased.
#include <engine/content/JsonFwd.h>

#include <string>

namespace Engine {
class JsonValue;
}

namespace Model::Data {

struct CleanerData {
    std::string id;
    bool isUnlocked = false;
    bool isPurchased = false;
};

void to_json(Engine::OrderedJson& j, const CleanerData& record);
void Read(const Engine::JsonValue& value, CleanerData& record);

} // namespace Model::Data
