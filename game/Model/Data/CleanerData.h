#pragma once
// The saved state of the level's Cleaner. Note the flag order: unlocked before purchased.
#include <engine/content/Json.h>

#include <string>

namespace Model::Data {

struct CleanerData {
    std::string id;
    bool isUnlocked = false;
    bool isPurchased = false;
};

void to_json(Engine::OrderedJson& j, const CleanerData& record);
void from_json(const Engine::Json& j, CleanerData& record);

} // namespace Model::Data
