#include "Model/Data/LevelSaveText.h"

#include <engine/content/Json.h>

#include <charconv>
#include <string>
#include <type_traits>
#include <utility>

namespace Model::Data {

namespace {
// Appends members of nested objects at four spaces per level, as the JSON dump lays them out.
class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}

    void Open(char bracket) {
        _out += bracket;
        _first = true;
        ++_depth;
    }
    void Close(char bracket) {
        --_depth;
        if (!_first) {
            _out += '\n';
            Indent();
        }
        _out += bracket;
        _first = false;
    }
    // A member's key, or the start of an array item when key is null.
    void Next(const char* key = nullptr) {
        _out += _first ? "\n" : ",\n";
        _first = false;
        Indent();
        if (key) _out.append("\"").append(key).append("\": ");
    }
    void Int(int64_t value) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        _out.append(digits, end);
    }
    void Bool(bool value) { _out += value ? "true" : "false"; }
    // Escaped as the dump escapes, text that is not UTF-8 replaced the same way.
    void String(const std::string& value) {
        _out +=
            Engine::OrderedJson(value).dump(-1, ' ', false, Engine::OrderedJson::error_handler_t::replace);
    }

private:
    void Indent() { _out.append(static_cast<size_t>(_depth) * 4, ' '); }

    std::string& _out;
    int _depth = 0;
    bool _first = true;
};

// An id and its two flags: slot and gate records list purchased before unlocked, staff records
// unlocked before purchased.
template <class Record> void WriteRecord(Writer& w, const Record& r, bool purchasedFirst) {
    w.Open('{');
    w.Next("id");
    if constexpr (std::is_convertible_v<decltype(r.id), std::string>)
        w.String(r.id);
    else
        w.Int(r.id);
    const std::pair<const char*, bool> flags[] = {{"isPurchased", r.isPurchased},
                                                  {"isUnlocked", r.isUnlocked}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& [key, value] = flags[purchasedFirst ? i : 1 - i];
        w.Next(key);
        w.Bool(value);
    }
    w.Close('}');
}

template <class Staff> void WriteStaff(Writer& w, const std::shared_ptr<Staff>& record) {
    WriteRecord(w, record ? *record : Staff{}, false);
}
} // namespace

std::string LevelSaveText(const LevelSaveData& r) {
    std::string out;
    LevelSaveText(r, out);
    return out;
}

void LevelSaveText(const LevelSaveData& r, std::string& out) {
    out.clear();
    // A slot record takes 109 characters and its id's digits: one allocation for the whole text.
    out.reserve(512 + r.slotsData.size() * 128);
    Writer w(out);
    w.Open('{');
    w.Next("currencyAmount");
    w.Int(r.currencyAmount);
    w.Next("slotsData");
    w.Open('[');
    for (const auto& slot : r.slotsData) {
        w.Next();
        WriteRecord(w, slot ? *slot : CustomerSlotData{}, true);
    }
    w.Close(']');
    w.Next("nextLevelAreaData");
    WriteRecord(w, r.nextLevelAreaData ? *r.nextLevelAreaData : NextLevelAreaData{}, true);
    w.Next("handicappedUnlocked");
    w.Bool(r.handicappedUnlocked);
    w.Next("cleanerData");
    WriteStaff(w, r.cleanerData);
    w.Next("jokerData");
    WriteStaff(w, r.jokerData);
    w.Next("paperData");
    WriteStaff(w, r.paperData);
    w.Close('}');
    out += '\n';
}

} // namespace Model::Data
