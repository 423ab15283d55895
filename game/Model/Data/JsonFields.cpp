/*
 * Reads single typed members out of parsed JSON. Each ReadMember overload looks its key up with
 * Find, returns when it is absent, tests type and range, and writes out as its last step, so an
 * error leaves out as it was. A JSON null counts as present and therefore fails the type test.
 */
#include "Model/Data/JsonFields.h"

#include <cmath>
#include <limits>

namespace Model::Data {

namespace {
// The replace handler keeps dump from throwing on text that is not UTF-8, which would hide the
// error being reported.
[[noreturn]] void Fail(const char* key, const char* expected, const Engine::Json& value) {
    throw JsonFormatException(std::string("'") + key + "': expected " + expected + ", got " +
                              value.dump(-1, ' ', false, Engine::Json::error_handler_t::replace));
}

const Engine::Json* Find(const Engine::Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
} // namespace

void RequireObject(const Engine::Json& j, std::string_view what) {
    if (!j.is_object())
        throw JsonFormatException(std::string(what) + ": expected an object, got " +
                                  j.dump(-1, ' ', false, Engine::Json::error_handler_t::replace));
}

void ReadMember(const Engine::Json& object, const char* key, int32_t& out) {
    const Engine::Json* v = Find(object, key);
    if (!v) return;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // Unsigned comes first because is_number_integer is true for unsigned values too. Read as
    // int64_t, 18446744073709551615 would become -1 and pass the range test; compared as uint64_t
    // it is refused.
    if (v->is_number_unsigned()) {
        if (v->get<uint64_t>() > static_cast<uint64_t>(hi)) Fail(key, "a 32-bit integer", *v);
    } else if (v->is_number_integer()) {
        int64_t n = v->get<int64_t>();
        if (n < lo || n > hi) Fail(key, "a 32-bit integer", *v);
    } else {
        Fail(key, "a 32-bit integer", *v);
    }
    out = static_cast<int32_t>(v->get<int64_t>());
}

void ReadMember(const Engine::Json& object, const char* key, bool& out) {
    const Engine::Json* v = Find(object, key);
    if (!v) return;
    if (!v->is_boolean()) Fail(key, "true or false", *v);
    out = v->get<bool>();
}

void ReadMember(const Engine::Json& object, const char* key, std::string& out) {
    const Engine::Json* v = Find(object, key);
    if (!v) return;
    if (!v->is_string()) Fail(key, "a string", *v);
    out = v->get<std::string>();
}

void ReadMember(const Engine::Json& object, const char* key, float& out) {
    const Engine::Json* v = Find(object, key);
    if (!v) return;
    if (!v->is_number()) Fail(key, "a number", *v);
    double d = v->get<double>();
    // Tested as a double, before narrowing: 1e39 is finite here but beyond a float's limit of
    // about 3.4e38, and casting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(key, "a finite number", *v);
    out = static_cast<float>(d);
}

} // namespace Model::Data
