#pragma once
// The saved state of the level's paper carrier. Note the flag order: unlocked before purchased.
#include <engine/content/JsonFwd.h>

#include <string>

namespace Engine {
class JsonValue;
}

namespace Model::Data {

struct PaperData {
    std::string id;
    bool isUnlocked = false;
    bool isPurchased = false;
};

void to_json(Engine::OrderedJson& j, const PaperData& record);
void Read(const Engine::JsonValue& value, PaperData& record);

} // namespace Model::Data
