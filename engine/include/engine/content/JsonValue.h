#pragma once
// One set of rules for reading JSON from files. A JsonValue is a value inside a file that knows
// the file, its key path and the file's rules, so that every error reads
//   <file>: '<key>': <problem>
// with any value quoted as a short excerpt, control characters escaped.
//
// Plain values are strict: no true for 1, no 2.5 for an integer, no number beyond its type, no
// enumeration number outside the enumeration's declared range (EnumRange.h). A type T of one's
// own reads with `void Read(const Engine::JsonValue&, T&)`, found beside T.
#include "engine/content/EnumRange.h"
#include "engine/content/JsonFwd.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// Designer assets refuse keys their records do not know (almost always a typo); player saves
// tolerate them, since a newer build may have added some.
enum class UnknownKeys { Refuse, Tolerate };

struct ReadRules {
    UnknownKeys unknownKeys = UnknownKeys::Refuse;

    static ReadRules Asset() { return {UnknownKeys::Refuse}; }
    static ReadRules Save() { return {UnknownKeys::Tolerate}; }
};

// The value as an error may quote it: at most a line, control characters escaped.
std::string Excerpt(const Json& value);
// A number as Excerpt writes it.
std::string Excerpt(double number);
// Text from a file as an error may quote it: 'text', shortened, control characters escaped.
std::string Quoted(std::string_view text);
// Text from a file or a library as an error may carry it: control characters escaped, cut to max bytes.
std::string Escaped(std::string_view text, size_t max = 240);

// The file name of JSON that no file holds (built in code).
inline constexpr std::string_view kBuiltInCode = "(JSON built in code)";

class JsonValue;

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
} // namespace detail

template <class T>
concept ReadableRecord = requires(const JsonValue& v, T& out) { Read(v, out); };

class JsonValue {
public:
    // The root of a file's document. Like a string_view, it refers to the JSON and the file
    // name; both must outlive it and every value taken from it.
    JsonValue(const Json& json, std::string_view file, ReadRules rules = ReadRules::Asset());

    const Json& Raw() const { return *_json; }
    std::string_view File() const { return _file; }
    ReadRules Rules() const { return _rules; }
    // "Levels[1].asset"; empty at the root.
    const std::string& Key() const { return _key; }
    bool IsNull() const;
    // "<file>: '<key>'", or the file alone at the root: what an error about this value starts with.
    std::string Where() const;

    // A member that is there, or nothing; fails unless this is an object.
    std::optional<JsonValue> Find(std::string_view key) const;
    // The items of a list; fails unless this is one.
    std::vector<JsonValue> Items() const;

    // A plain value (bool, integer, float, double, string, enumeration, glm vector or rotation)
    // or a record of one's own.
    template <class T> T As() const;
    template <class T> void ReadTo(T& out) const;

    [[noreturn]] void Fail(const std::string& problem) const;
    // "expected <what>, got <excerpt>".
    [[noreturn]] void Expected(const std::string& what) const;

private:
    JsonValue(const Json& json, const JsonValue& parent, std::string key);

    template <class T> T Integer() const;
    // The plain values below are read out of line, so that a header reading fields needs only the
    // names of the JSON types.
    bool Boolean() const;
    std::string String() const;
    int64_t SignedIn(int64_t min, int64_t max) const;
    uint64_t UnsignedUpTo(uint64_t max) const;
    int64_t EnumNumber(int64_t first, int64_t last) const;
    double Number(double limit) const;
    glm::vec4 Numbers(size_t count) const;
    glm::quat Rotation() const;

    const Json* _json;
    std::string_view _file;
    ReadRules _rules;
    std::string _key;
};

template <class T> T JsonValue::Integer() const {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_signed_v<T>)
        return static_cast<T>(SignedIn(Limits::min(), Limits::max()));
    else
        return static_cast<T>(UnsignedUpTo(Limits::max()));
}

template <class T> T JsonValue::As() const {
    if constexpr (std::is_same_v<T, bool>) {
        return Boolean();
    } else if constexpr (std::is_integral_v<T>) {
        return Integer<T>();
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return static_cast<T>(Number(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return String();
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(HasEnumRange<T>, "declare the enumeration's EnumRange to read it from files");
        return static_cast<T>(EnumNumber(static_cast<int64_t>(EnumRange<T>::first),
                                         static_cast<int64_t>(EnumRange<T>::last)));
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        glm::vec4 v = Numbers(2);
        return {v.x, v.y};
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return glm::vec3(Numbers(3));
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return Numbers(4);
    } else if constexpr (detail::IsVector<T>::value && !ReadableRecord<T>) {
        T list;
        for (const JsonValue& item : Items()) list.push_back(item.As<typename T::value_type>());
        return list;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        // Three values are Euler degrees; four are x, y, z, w.
        return Rotation();
    } else {
        static_assert(ReadableRecord<T>, "a type read from files needs Read(const JsonValue&, T&)");
        T out{};
        Read(*this, out);
        return out;
    }
}

template <class T> void JsonValue::ReadTo(T& out) const {
    if constexpr (std::is_class_v<T> && ReadableRecord<T>)
        Read(*this, out);
    else
        out = As<T>();
}

// A number that makes sense only from lowest to highest (a price, a delay, a chance): anything
// else is an error naming the file, the key and the range.
template <class T> T InRange(const JsonValue& value, T lowest, T highest) {
    static_assert(std::is_arithmetic_v<T>, "a range is of numbers");
    T v = value.As<T>();
    if (!(v >= lowest && v <= highest)) {
        auto text = [](T n) {
            return std::is_integral_v<T> ? std::to_string(static_cast<long long>(n))
                                         : Excerpt(static_cast<double>(n));
        };
        bool unbounded = highest == std::numeric_limits<T>::max();
        value.Fail((unbounded ? "must be at least " + text(lowest)
                              : "must be from " + text(lowest) + " to " + text(highest)) +
                   ", got " + Excerpt(value.Raw()));
    }
    return v;
}
template <class T> T AtLeast(const JsonValue& value, T lowest) {
    return InRange(value, lowest, std::numeric_limits<T>::max());
}

// Reads JSON that no file holds (built in code) by the rules of designer assets.
template <class T> void ReadJsonFromCode(const Json& json, T& out) {
    JsonValue(json, kBuiltInCode).ReadTo(out);
}

// Reads one object's members by key. Finish() refuses the keys nobody asked for when the file's
// rules refuse unknown keys.
class JsonObject {
public:
    // Fails unless the value is an object.
    explicit JsonObject(const JsonValue& value);

    const JsonValue& Value() const { return _value; }
    // The member when present (null included).
    std::optional<JsonValue> Find(std::string_view key);
    // The member; fails when it is not there.
    JsonValue Require(std::string_view key);
    // Reads the member into out when present; false (out unchanged) when it is not.
    template <class T> bool Read(std::string_view key, T& out) {
        auto member = Find(key);
        if (!member) return false;
        member->ReadTo(out);
        return true;
    }
    // The same for a number that must lie from lowest to highest (both included).
    template <class T> bool ReadInRange(std::string_view key, T& out, T lowest, T highest) {
        auto member = Find(key);
        if (!member) return false;
        out = InRange(*member, lowest, highest);
        return true;
    }
    void Finish() const;

private:
    JsonValue _value;
    std::vector<std::string> _known;
};

} // namespace Engine
