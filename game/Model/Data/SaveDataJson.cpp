// The JSON form of the save records: keys are the field names, in field order.
#include "Model/Data/GameSaveData.h"
#include "Model/Data/JsonFields.h"
#include "Model/Data/LevelSaveData.h"

namespace Model::Data {

namespace {
template <class Staff> void WriteStaff(Engine::OrderedJson& j, const Staff& r) {
    j = Engine::OrderedJson::object();
    j["id"] = r.id;
    j["isUnlocked"] = r.isUnlocked;
    j["isPurchased"] = r.isPurchased;
}

template <class Staff> void ReadStaff(const Engine::Json& j, Staff& r, const char* what) {
    RequireObject(j, what);
    ReadMember(j, "id", r.id);
    ReadMember(j, "isUnlocked", r.isUnlocked);
    ReadMember(j, "isPurchased", r.isPurchased);
}

template <class Record> Engine::OrderedJson Write(const std::shared_ptr<Record>& record) {
    Engine::OrderedJson j;
    to_json(j, record ? *record : Record{});
    return j;
}

// A member record: absent or null gives a fresh one; anything else must parse.
template <class Record>
void ReadRecord(const Engine::Json& object, const char* key, std::shared_ptr<Record>& out) {
    auto record = std::make_shared<Record>();
    auto it = object.find(key);
    if (it != object.end() && !it->is_null()) {
        try {
            from_json(*it, *record);
        } catch (const JsonFormatException& e) {
            throw JsonFormatException(std::string(key) + ": " + e.what());
        }
    }
    out = std::move(record);
}
} // namespace

void to_json(Engine::OrderedJson& j, const GameSaveData& r) {
    j = Engine::OrderedJson::object();
    j["currentLevelName"] = r.currentLevelName;
}

void from_json(const Engine::Json& j, GameSaveData& r) {
    RequireObject(j, "the game save");
    ReadMember(j, "currentLevelName", r.currentLevelName);
}

void to_json(Engine::OrderedJson& j, const CustomerSlotData& r) {
    j = Engine::OrderedJson::object();
    j["id"] = r.id;
    j["isPurchased"] = r.isPurchased;
    j["isUnlocked"] = r.isUnlocked;
}

void from_json(const Engine::Json& j, CustomerSlotData& r) {
    RequireObject(j, "a slot record");
    ReadMember(j, "id", r.id);
    ReadMember(j, "isPurchased", r.isPurchased);
    ReadMember(j, "isUnlocked", r.isUnlocked);
}

void to_json(Engine::OrderedJson& j, const NextLevelAreaData& r) {
    j = Engine::OrderedJson::object();
    j["id"] = r.id;
    j["isPurchased"] = r.isPurchased;
    j["isUnlocked"] = r.isUnlocked;
}

void from_json(const Engine::Json& j, NextLevelAreaData& r) {
    RequireObject(j, "the next level area record");
    ReadMember(j, "id", r.id);
    ReadMember(j, "isPurchased", r.isPurchased);
    ReadMember(j, "isUnlocked", r.isUnlocked);
}

void to_json(Engine::OrderedJson& j, const CleanerData& r) {
    WriteStaff(j, r);
}
void from_json(const Engine::Json& j, CleanerData& r) {
    ReadStaff(j, r, "the cleaner record");
}
void to_json(Engine::OrderedJson& j, const JokerData& r) {
    WriteStaff(j, r);
}
void from_json(const Engine::Json& j, JokerData& r) {
    ReadStaff(j, r, "the joker record");
}
void to_json(Engine::OrderedJson& j, const PaperData& r) {
    WriteStaff(j, r);
}
void from_json(const Engine::Json& j, PaperData& r) {
    ReadStaff(j, r, "the paper carrier record");
}

void to_json(Engine::OrderedJson& j, const LevelSaveData& r) {
    j = Engine::OrderedJson::object();
    j["currencyAmount"] = r.currencyAmount;
    Engine::OrderedJson slots = Engine::OrderedJson::array();
    for (const auto& slot : r.slotsData)
        slots.push_back(Write(slot));
    j["slotsData"] = std::move(slots);
    j["nextLevelAreaData"] = Write(r.nextLevelAreaData);
    j["handicappedUnlocked"] = r.handicappedUnlocked;
    j["cleanerData"] = Write(r.cleanerData);
    j["jokerData"] = Write(r.jokerData);
    j["paperData"] = Write(r.paperData);
}

void from_json(const Engine::Json& j, LevelSaveData& r) {
    RequireObject(j, "a level save");
    ReadMember(j, "currencyAmount", r.currencyAmount);
    if (auto it = j.find("slotsData"); it != j.end()) {
        if (!it->is_array())
            throw JsonFormatException("'slotsData': expected a list, got " +
                                      it->dump(-1, ' ', false, Engine::Json::error_handler_t::replace));
        std::vector<std::shared_ptr<CustomerSlotData>> slots;
        for (size_t i = 0; i < it->size(); ++i) {
            auto slot = std::make_shared<CustomerSlotData>();
            try {
                from_json((*it)[i], *slot);
            } catch (const JsonFormatException& e) {
                throw JsonFormatException("slotsData[" + std::to_string(i) + "]: " + e.what());
            }
            slots.push_back(std::move(slot));
        }
        r.slotsData = std::move(slots);
    }
    ReadRecord(j, "nextLevelAreaData", r.nextLevelAreaData);
    ReadMember(j, "handicappedUnlocked", r.handicappedUnlocked);
    ReadRecord(j, "cleanerData", r.cleanerData);
    ReadRecord(j, "jokerData", r.jokerData);
    ReadRecord(j, "paperData", r.paperData);
}

} // namespace Model::Data
