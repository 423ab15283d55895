#pragma once
// The declared values of an enumeration read from files, first to last without gaps:
//
//   template <> struct Engine::EnumRange<ImageType> {
//       static constexpr ImageType first = ImageType::Simple, last = ImageType::Filled;
//   };
//
// A number outside it is a content error rather than a value no switch expects.
#include <concepts>

namespace Engine {

template <class E> struct EnumRange;

template <class E>
concept HasEnumRange = requires {
    { EnumRange<E>::first } -> std::convertible_to<E>;
    { EnumRange<E>::last } -> std::convertible_to<E>;
};

} // namespace Engine
