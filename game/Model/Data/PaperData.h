#pragma once
// The saved state of the level's paper carrier. Note the flag order: unlocked before purchased.
#include <engine/content/Json.h>

#include <string>

namespace Model::Data {

struct PaperData {
    std::string id;
    bool isUnlocked = false;
    bool isPurchased = false;
};

void to_json(Engine::OrderedJson& j, const PaperData& record);
void from_json(const Engine::Json& j, PaperData& record);

} // namespace Model::Data
