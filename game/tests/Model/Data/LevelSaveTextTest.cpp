// The level save's text is written without building its JSON; it must be exactly what the JSON
// form dumps, so that saves read and compare as they always did.
#include "Model/Data/LevelSaveText.h"

#include <engine/content/Json.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using Model::Data::CustomerSlotData;
using Model::Data::LevelSaveData;

namespace {

std::string DumpedJson(const LevelSaveData& record) {
    Engine::OrderedJson j;
    to_json(j, record);
    return j.dump(4, ' ', false, Engine::OrderedJson::error_handler_t::replace) + "\n";
}

LevelSaveData WithSlots(std::vector<CustomerSlotData> slots) {
    LevelSaveData save;
    for (const auto& slot : slots) save.slotsData.push_back(std::make_shared<CustomerSlotData>(slot));
    return save;
}

} // namespace

TEST(LevelSaveText, IsByteForByteTheDumpOfTheRecordsJson) {
    struct Case {
        const char* what;
        LevelSaveData record;
    };
    std::vector<Case> cases;
    cases.push_back({"a fresh record", LevelSaveData{}});
    cases.push_back({"one slot", WithSlots({{0, true, false}})});
    cases.push_back({"several slots", WithSlots({{0, true, true}, {1, false, true}, {2, false, false}})});

    LevelSaveData extremes = WithSlots({{INT32_MAX, true, true}});
    extremes.currencyAmount = INT32_MIN;
    extremes.handicappedUnlocked = true;
    extremes.slotsData.push_back(nullptr); // written as a fresh slot record
    cases.push_back({"extreme numbers and a missing slot record", extremes});

    LevelSaveData named = WithSlots({{3, false, true}});
    named.currencyAmount = -12;
    named.nextLevelAreaData->id = "Gate \"North\"\\\n\t\x01";
    named.nextLevelAreaData->isPurchased = true;
    named.cleanerData->id = "Cleaner \xc3\xa9t\xc3\xa9";
    named.cleanerData->isUnlocked = true;
    named.jokerData->id = "Joker \xff\xfe broken";
    named.jokerData->isPurchased = true;
    named.paperData = nullptr; // written as a fresh staff record
    cases.push_back({"escaped, accented and broken names, a missing staff record", named});

    for (const auto& c : cases) EXPECT_EQ(Model::Data::LevelSaveText(c.record), DumpedJson(c.record)) << c.what;
}
