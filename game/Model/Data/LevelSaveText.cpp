#include "Model/Data/LevelSaveText.h"

#include <engine/content/Json.h>

#include <charconv>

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
        _out += Engine::OrderedJson(value).dump(-1, ' ', false, Engine::OrderedJson::error_handler_t::replace);
    }

private:
    void Indent() { _out.append(static_cast<size_t>(_depth) * 4, ' '); }

    std::string& _out;
    int _depth = 0;
    bool _first = true;
};

void WriteSlot(Writer& w, const CustomerSlotData& r) {
    w.Open('{');
    w.Next("id");
    w.Int(r.id);
    w.Next("isPurchased");
    w.Bool(r.isPurchased);
    w.Next("isUnlocked");
    w.Bool(r.isUnlocked);
    w.Close('}');
}

void WriteGate(Writer& w, const NextLevelAreaData& r) {
    w.Open('{');
    w.Next("id");
    w.String(r.id);
    w.Next("isPurchased");
    w.Bool(r.isPurchased);
    w.Next("isUnlocked");
    w.Bool(r.isUnlocked);
    w.Close('}');
}

// Staff records list unlocked before purchased.
template <class Staff> void WriteStaff(Writer& w, const std::shared_ptr<Staff>& record) {
    const Staff& r = record ? *record : Staff{};
    w.Open('{');
    w.Next("id");
    w.String(r.id);
    w.Next("isUnlocked");
    w.Bool(r.isUnlocked);
    w.Next("isPurchased");
    w.Bool(r.isPurchased);
    w.Close('}');
}
} // namespace

std::string LevelSaveText(const LevelSaveData& r) {
    std::string out;
    // About 80 characters per slot record: one allocation for the whole text.
    out.reserve(512 + r.slotsData.size() * 96);
    Writer w(out);
    w.Open('{');
    w.Next("currencyAmount");
    w.Int(r.currencyAmount);
    w.Next("slotsData");
    w.Open('[');
    for (const auto& slot : r.slotsData) {
        w.Next();
        WriteSlot(w, slot ? *slot : CustomerSlotData{});
    }
    w.Close(']');
    w.Next("nextLevelAreaData");
    WriteGate(w, r.nextLevelAreaData ? *r.nextLevelAreaData : NextLevelAreaData{});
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
    return out;
}

} // namespace Model::Data
