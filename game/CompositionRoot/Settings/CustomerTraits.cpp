#include "CompositionRoot/Settings/CustomerTraits.h"

#include <engine/core/Exceptions.h>

#include <string>

namespace CompositionRoot::Settings {

namespace {
template <class E> E ReadEnum(const Engine::Json& j, int32_t count, const char* name) {
    if (!j.is_number_integer())
        throw Engine::ContentException(std::string(name) + " must be an integer, got " + j.dump());
    const auto raw = j.get<int64_t>();
    if (raw < 0 || raw >= count)
        throw Engine::ContentException(std::string(name) + " has no value " + std::to_string(raw));
    return static_cast<E>(raw);
}
} // namespace

const char* ToString(ENeedType value) {
    switch (value) {
    case ENeedType::Poo:
        return "Poo";
    case ENeedType::Pee:
        return "Pee";
    case ENeedType::Vomit:
        return "Vomit";
    }
    return "?";
}

const char* ToString(ECustomerSex value) {
    switch (value) {
    case ECustomerSex::Male:
        return "Male";
    case ECustomerSex::Female:
        return "Female";
    }
    return "?";
}

const char* ToString(ECustomerType value) {
    switch (value) {
    case ECustomerType::Common:
        return "Common";
    case ECustomerType::Handicapped:
        return "Handicapped";
    case ECustomerType::Vip:
        return "Vip";
    }
    return "?";
}

void from_json(const Engine::Json& j, ENeedType& value) {
    value = ReadEnum<ENeedType>(j, 3, "ENeedType");
}
void from_json(const Engine::Json& j, ECustomerSex& value) {
    value = ReadEnum<ECustomerSex>(j, 2, "ECustomerSex");
}
void from_json(const Engine::Json& j, ECustomerType& value) {
    value = ReadEnum<ECustomerType>(j, 3, "ECustomerType");
}
void to_json(Engine::Json& j, ENeedType value) {
    j = static_cast<int32_t>(value);
}
void to_json(Engine::Json& j, ECustomerSex value) {
    j = static_cast<int32_t>(value);
}
void to_json(Engine::Json& j, ECustomerType value) {
    j = static_cast<int32_t>(value);
}

} // namespace CompositionRoot::Settings
