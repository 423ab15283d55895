#pragma once
// The saved state of the gate to the next level.
#include <engine/content/Json.h>

#include <string>

namespace Model::Data {

struct NextLevelAreaData {
    std::string id;
    bool isPurchased = false;
    bool isUnlocked = false;
};

void to_json(Engine::OrderedJson& j, const NextLevelAreaData& record);
void from_json(const Engine::Json& j, NextLevelAreaData& record);

} // namespace Model::Data
