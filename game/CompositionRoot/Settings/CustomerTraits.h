#pragma once
// The three traits that describe a customer. Settings files store them as these numbers.
#include <engine/content/EnumRange.h>

#include <cstdint>

namespace CompositionRoot::Settings {

enum class ENeedType : int32_t { Poo = 0, Pee = 1, Vomit = 2 };
enum class ECustomerSex : int32_t { Male = 0, Female = 1 };
enum class ECustomerType : int32_t { Common = 0, Handicapped = 1, Vip = 2 };

const char* ToString(ENeedType value);
const char* ToString(ECustomerSex value);
const char* ToString(ECustomerType value);

} // namespace CompositionRoot::Settings

// Files hold them as these numbers; one outside the enumeration is a content error.
template <> struct Engine::EnumRange<CompositionRoot::Settings::ENeedType> {
    static constexpr auto first = CompositionRoot::Settings::ENeedType::Poo;
    static constexpr auto last = CompositionRoot::Settings::ENeedType::Vomit;
};
template <> struct Engine::EnumRange<CompositionRoot::Settings::ECustomerSex> {
    static constexpr auto first = CompositionRoot::Settings::ECustomerSex::Male;
    static constexpr auto last = CompositionRoot::Settings::ECustomerSex::Female;
};
template <> struct Engine::EnumRange<CompositionRoot::Settings::ECustomerType> {
    static constexpr auto first = CompositionRoot::Settings::ECustomerType::Common;
    static constexpr auto last = CompositionRoot::Settings::ECustomerType::Vip;
};
