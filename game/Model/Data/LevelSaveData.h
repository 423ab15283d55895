#pragma once
// The save of one level: its balance and the records of its slots, staff and gate. The member
// records are shared with the objects that change them, so the save is always current.
#include "Model/Data/CleanerData.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Data/JokerData.h"
#include "Model/Data/NextLevelAreaData.h"
#include "Model/Data/PaperData.h"

#include <engine/content/JsonFwd.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class JsonValue;
}

namespace Model::Data {

struct LevelSaveData {
    int32_t currencyAmount = 45;
    // In ascending id order; slot ids are 0..N-1.
    std::vector<std::shared_ptr<CustomerSlotData>> slotsData;
    std::shared_ptr<NextLevelAreaData> nextLevelAreaData = std::make_shared<NextLevelAreaData>();
    bool handicappedUnlocked = false;
    std::shared_ptr<CleanerData> cleanerData = std::make_shared<CleanerData>();
    std::shared_ptr<JokerData> jokerData = std::make_shared<JokerData>();
    std::shared_ptr<PaperData> paperData = std::make_shared<PaperData>();
};

// An empty record pointer is written as the record's defaults.
void to_json(Engine::OrderedJson& j, const LevelSaveData& record);
// Missing or null member records read as fresh ones.
void Read(const Engine::JsonValue& value, LevelSaveData& record);

} // namespace Model::Data
