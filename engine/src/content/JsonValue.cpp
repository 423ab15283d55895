/*
 * Reads parsed JSON through typed accessors that check type and range before converting, and throw
 * a ContentException naming the file and key path when a check fails. JsonValue pairs a node with
 * the path that led to it; Find and Items step down and extend that path. JsonObject sits on top,
 * records the keys asked for and, in Finish, refuses the rest, so Finish belongs after the last
 * read. A JsonValue only points at its Json, so the document must outlive it.
 */
#include "engine/content/JsonValue.h"

#include "engine/content/Json.h"
#include "engine/core/Exceptions.h"
#include "engine/space/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// In bytes, not characters; Where allows a key path twice as much.
constexpr size_t kExcerptLength = 60;

// Cuts at most max bytes without splitting a UTF-8 sequence.
std::string Shortened(std::string text, size_t max) {
    if (text.size() <= max) return text;
    // Leaves room for the three dots: with max 60 the cut starts at 57, then steps back while it
    // stands on a continuation byte, so a split character is dropped whole. max must be at least
    // 3, or the subtraction wraps.
    size_t cut = max - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "...";
}

// A key as an error shows it: control characters escaped as JSON would.
std::string KeyText(std::string_view key) {
    // Dumping the key as a JSON string gives the escaping but also outer quotes, which the next
    // step strips: a"b is dumped as "a\"b" and comes back as a\"b.
    std::string quoted = Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}
} // namespace

std::string Excerpt(const Json& value) {
    // dump escapes control characters and replaces bytes that are not UTF-8.
    return Shortened(value.dump(-1, ' ', false, Json::error_handler_t::replace), kExcerptLength);
}

std::string Excerpt(double number) { return Excerpt(Json(number)); }

std::string Quoted(std::string_view text) {
    // Built by append: GCC 12 at -O2 warns falsely (-Wrestrict) on "'" + std::string.
    std::string quoted(1, '\'');
    // Escaping comes before cutting, so the limit counts escaped bytes; the quotes come on top, 62
    // bytes at most.
    quoted.append(Shortened(KeyText(text), kExcerptLength)).push_back('\'');
    return quoted;
}

std::string Escaped(std::string_view text, size_t max) {
    std::string out;
    // One byte past max is enough for Shortened to notice that text was left out: with max 10, a
    // plain text of 50 bytes yields 11 here and ends as 7 plus the dots. The unsigned type keeps
    // UTF-8 bytes from comparing as negative and being escaped.
    for (unsigned char c : text.substr(0, max + 1)) {
        if (c >= 0x20 && c != 0x7f) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        constexpr char digits[] = "0123456789abcdef";
        out += "\\x";
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0xF]);
    }
    return Shortened(std::move(out), max);
}

JsonValue::JsonValue(const Json& json, std::string_view file, ReadRules rules)
    : _json(&json), _file(file), _rules(rules) {}

JsonValue::JsonValue(const Json& json, const JsonValue& parent, std::string key)
    : _json(&json), _file(parent._file), _rules(parent._rules), _key(std::move(key)) {}

// An absent key gives nullopt, while a key holding null gives a value whose IsNull is true. Under
// "transform", the key "position" gets the path "transform.position".
std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
    if (!_json->is_object()) Expected("an object");
    auto it = _json->find(key);
    if (it == _json->end()) return std::nullopt;
    std::string path = _key.empty() ? KeyText(key) : _key + "." + KeyText(key);
    return JsonValue(*it, *this, std::move(path));
}

// An element's path carries its index, such as "components[0]", so an error points at the one at
// fault.
std::vector<JsonValue> JsonValue::Items() const {
    if (!_json->is_array()) Expected("a list");
    std::vector<JsonValue> items;
    items.reserve(_json->size());
    for (size_t i = 0; i < _json->size(); ++i)
        items.push_back(JsonValue((*_json)[i], *this, _key + "[" + std::to_string(i) + "]"));
    return items;
}

std::string JsonValue::Where() const {
    std::string where(_file);
    if (!_key.empty()) where += ": '" + Shortened(_key, 2 * kExcerptLength) + "'";
    return where;
}

void JsonValue::Fail(const std::string& problem) const {
    throw ContentException(Where() + ": " + problem);
}

void JsonValue::Expected(const std::string& what) const {
    Fail("expected " + what + ", got " + Excerpt(*_json));
}

bool JsonValue::IsNull() const {
    return _json->is_null();
}

bool JsonValue::Boolean() const {
    if (!_json->is_boolean()) Expected("true or false");
    return _json->get<bool>();
}

std::string JsonValue::String() const {
    if (!_json->is_string()) Expected("a string");
    return _json->get<std::string>();
}

int64_t JsonValue::SignedIn(int64_t min, int64_t max) const {
    // The unsigned case must come first, because is_number_integer is true for unsigned numbers
    // too and a value above INT64_MAX would turn negative if read as int64. A number written as
    // 1.0 is held as floating point and matches neither branch.
    if (_json->is_number_unsigned()) {
        auto v = _json->get<uint64_t>();
        if (v <= static_cast<uint64_t>(max)) return static_cast<int64_t>(v);
    } else if (_json->is_number_integer()) {
        auto v = _json->get<int64_t>();
        if (v >= min && v <= max) return v;
    }
    Expected("a whole number from " + std::to_string(min) + " to " + std::to_string(max));
}

uint64_t JsonValue::UnsignedUpTo(uint64_t max) const {
    if (_json->is_number_unsigned()) {
        auto v = _json->get<uint64_t>();
        if (v <= max) return v;
    } else if (_json->is_number_integer()) {
        auto v = _json->get<int64_t>();
        // The sign is tested before the cast, since -1 cast to uint64_t would be the largest value
        // there is.
        if (v >= 0 && static_cast<uint64_t>(v) <= max) return static_cast<uint64_t>(v);
    }
    Expected("a whole number from 0 to " + std::to_string(max));
}

int64_t JsonValue::EnumNumber(int64_t first, int64_t last) const {
    if (_json->is_number_integer()) {
        // An unsigned number beyond int64 reads as negative here and is refused all the same.
        int64_t v = _json->is_number_unsigned() && _json->get<uint64_t>() > uint64_t(INT64_MAX) ? first - 1
                                                                                                 : _json->get<int64_t>();
        // With first 0 and last 3, a number beyond int64 arrives here as -1 and fails.
        if (v >= first && v <= last) return v;
    }
    Expected("a whole number from " + std::to_string(first) + " to " + std::to_string(last));
}

double JsonValue::Number(double limit) const {
    if (!_json->is_number()) Expected("a number");
    double d = _json->get<double>();
    // NaN compares false with every limit, so isfinite has to catch it.
    if (!std::isfinite(d) || std::fabs(d) > limit) Expected("a finite number that fits");
    return d;
}

// count can be at most 4, the size of the vector; components beyond it stay 0.
glm::vec4 JsonValue::Numbers(size_t count) const {
    std::string what = "a list of " + std::to_string(count) + " numbers";
    if (!_json->is_array() || _json->size() != count) Expected(what);
    glm::vec4 out(0.f);
    for (size_t i = 0; i < count; ++i) {
        const Json& n = (*_json)[i];
        if (!n.is_number()) Expected(what);
        double d = n.get<double>();
        // Checked as a double, before narrowing: 1e39 is finite here but has no finite float.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Expected(what + " that fit a float");
        out[static_cast<glm::length_t>(i)] = static_cast<float>(d);
    }
    return out;
}

glm::quat JsonValue::Rotation() const {
    // Three values are Euler degrees; four are x, y, z, w of a quaternion.
    if (_json->is_array() && _json->size() == 3) return Transform::Euler(Numbers(3));
    glm::vec4 v = Numbers(4);
    // The constructor takes w first while the file has it last: [0, 0, 0, 1] becomes quat(1, 0, 0,
    // 0), no rotation. Normalizing lets [0, 0, 0, 2] mean the same.
    return glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
}

JsonObject::JsonObject(const JsonValue& value) : _value(value) {
    if (!value.Raw().is_object()) value.Expected("an object");
}

std::optional<JsonValue> JsonObject::Find(std::string_view key) {
    // Recorded before the lookup and whether or not the key is present; asking twice does no harm,
    // as Finish only searches the list.
    _known.emplace_back(key);
    return _value.Find(key);
}

JsonValue JsonObject::Require(std::string_view key) {
    auto member = Find(key);
    if (!member) _value.Fail("needs \"" + KeyText(key) + "\"");
    return *member;
}

void JsonObject::Finish() const {
    if (_value.Rules().unknownKeys == UnknownKeys::Tolerate) return;
    // Going through Find gives the error the unknown key's own path instead of the object's.
    for (auto it = _value.Raw().begin(); it != _value.Raw().end(); ++it)
        if (std::find(_known.begin(), _known.end(), it.key()) == _known.end()) _value.Find(it.key())->Fail("unknown key");
}

} // namespace Engine
