#pragma once
// The saved state of the gate to the next level.
#include <engine/content/JsonFwd.h>

#include <string>

namespace Engine {
class JsonValue;
}

namespace Model::Data {

struct NextLevelAreaData {
    std::string id;
    bool isPurchased = false;
    bool isUnlocked = false;
};

void to_json(Engine::OrderedJson& j, const NextLevelAreaData& record);
void Read(const Engine::JsonValue& value, NextLevelAreaData& record);

} // namespace Model::Data
