// The JSON form of the save records: keys are the field names, in field order.
#include "Model/Data/GameSaveData.h"
#include "Model/Data/LevelSaveData.h"

#include <engine/content/Json.h>
#include <engine/content/JsonValue.h>

#include <limits>

namespace Model::Data {

namespace {
// OrderedJson keeps insertion order, so the order of these assignments is the order in the file.
// LevelSaveText writes the same layout by hand and has to change along with it.
template <class Staff> void WriteStaff(Engine::OrderedJson& j, const Staff& r) {
    j = Engine::OrderedJson::object();
    j["id"] = r.id;
    j["isUnlocked"] = r.isUnlocked;
    j["isPurchased"] = r.isPurchased;
}

template <class Staff> void ReadStaff(const Engine::JsonValue& value, Staff& r) {
    Engine::JsonObject o(value);
    o.Read("id", r.id);
    o.Read("isUnlocked", r.isUnlocked);
    o.Read("isPurchased", r.isPurchased);
    o.Finish();
}

// An empty pointer is not followed: to_json gets a default Record instead, so a missing
// CleanerData is written with an empty id and both flags false.
template <class Record> Engine::OrderedJson Write(const std::shared_ptr<Record>& record) {
    Engine::OrderedJson j;
    to_json(j, record ? *record : Record{});
    return j;
}

// A member record: absent or null gives a fresh one; anything else must parse.
template <class Record> void ReadRecord(Engine::JsonObject& object, const char* key, std::shared_ptr<Record>& out) {
    // Parsed into a new record and swapped in last, so an error thrown by Read leaves out
    // untouched. Objects that took the old pointer, as Staff does for its flags, stay tied to the
    // old record; loading has to come before they bind.
    auto record = std::make_shared<Record>();
    if (auto member = object.Find(key); member && !member->IsNull()) Read(*member, *record);
    out = std::move(record);
}

void ReadSlots(Engine::JsonObject& object, std::vector<std::shared_ptr<CustomerSlotData>>& out) {
    auto list = object.Find("slotsData");
    if (!list) return;
    std::vector<std::shared_ptr<CustomerSlotData>> slots;
    for (const Engine::JsonValue& item : list->Items()) {
        auto slot = std::make_shared<CustomerSlotData>();
        Read(item, *slot);
        slots.push_back(std::move(slot));
    }
    // Handed over only once every item has parsed, so a bad item does not leave a shortened list
    // behind.
    out = std::move(slots);
}
} // namespace

void to_json(Engine::OrderedJson& j, const GameSaveData& r) {
    j = Engine::OrderedJson::object();
    j["currentLevelName"] = r.currentLevelName;
}

void Read(const Engine::JsonValue& value, GameSaveData& r) {
    Engine::JsonObject o(value);
    o.Read("currentLevelName", r.currentLevelName);
    o.Finish();
}

// Purchased comes before unlocked here, the reverse of the staff records; LevelSaveText passes
// purchasedFirst as true to match.
void to_json(Engine::OrderedJson& j, const CustomerSlotData& r) {
    j = Engine::OrderedJson::object();
    j["id"] = r.id;
    j["isPurchased"] = r.isPurchased;
    j["isUnlocked"] = r.isUnlocked;
}

void Read(const Engine::JsonValue& value, CustomerSlotData& r) {
    Engine::JsonObject o(value);
    // Ids count up from 0 across a level's slots.
    o.ReadInRange("id", r.id, 0, std::numeric_limits<int32_t>::max());
    o.Read("isPurchased", r.isPurchased);
    o.Read("isUnlocked", r.isUnlocked);
    o.Finish();
}

void to_json(Engine::OrderedJson& j, const NextLevelAreaData& r) {
    j = Engine::OrderedJson::object();
    j["id"] = r.id;
    j["isPurchased"] = r.isPurchased;
    j["isUnlocked"] = r.isUnlocked;
}

void Read(const Engine::JsonValue& value, NextLevelAreaData& r) {
    Engine::JsonObject o(value);
    o.Read("id", r.id);
    o.Read("isPurchased", r.isPurchased);
    o.Read("isUnlocked", r.isUnlocked);
    o.Finish();
}

// The staff kinds share WriteStaff and ReadStaff, so a field added to one record alone needs code
// outside those templates to be saved and loaded.
void to_json(Engine::OrderedJson& j, const CleanerData& r) {
    WriteStaff(j, r);
}
void Read(const Engine::JsonValue& value, CleanerData& r) {
    ReadStaff(value, r);
}
void to_json(Engine::OrderedJson& j, const JokerData& r) {
    WriteStaff(j, r);
}
void Read(const Engine::JsonValue& value, JokerData& r) {
    ReadStaff(value, r);
}
void to_json(Engine::OrderedJson& j, const PaperData& r) {
    WriteStaff(j, r);
}
void Read(const Engine::JsonValue& value, PaperData& r) {
    ReadStaff(value, r);
}

void to_json(Engine::OrderedJson& j, const LevelSaveData& r) {
    j = Engine::OrderedJson::object();
    j["currencyAmount"] = r.currencyAmount;
    Engine::OrderedJson slots = Engine::OrderedJson::array();
    // An empty slot pointer still fills its place in the array, as id 0 with both flags false.
    for (const auto& slot : r.slotsData)
        slots.push_back(Write(slot));
    j["slotsData"] = std::move(slots);
    j["nextLevelAreaData"] = Write(r.nextLevelAreaData);
    j["handicappedUnlocked"] = r.handicappedUnlocked;
    j["cleanerData"] = Write(r.cleanerData);
    j["jokerData"] = Write(r.jokerData);
    j["paperData"] = Write(r.paperData);
}

// Members are read straight into r one after another, so an error thrown at jokerData, for
// instance, leaves the slots already replaced. A fresh record whose file lacks currencyAmount
// keeps its 45.
void Read(const Engine::JsonValue& value, LevelSaveData& r) {
    Engine::JsonObject o(value);
    o.Read("currencyAmount", r.currencyAmount);
    ReadSlots(o, r.slotsData);
    ReadRecord(o, "nextLevelAreaData", r.nextLevelAreaData);
    o.Read("handicappedUnlocked", r.handicappedUnlocked);
    ReadRecord(o, "cleanerData", r.cleanerData);
    ReadRecord(o, "jokerData", r.jokerData);
    ReadRecord(o, "paperData", r.paperData);
    o.Finish();
}

} // namespace Model::Data
