#pragma once
// The saved state of one customer slot. The id is also the slot's position in the level save.
#include <engine/content/JsonFwd.h>

#include <cstdint>

namespace Engine {
class JsonValue;
}

namespace Model::Data {

struct CustomerSlotData {
    int32_t id = 0;
    bool isPurchased = false;
    bool isUnlocked = false;
};

void to_json(Engine::OrderedJson& j, const CustomerSlotData& record);
void Read(const Engine::JsonValue& value, CustomerSlotData& record);

} // namespace Model::Data
