#pragma once
// How observable properties treat their value types: which ones are object references (they
// accept "none" and travel as an empty std::any when none), and how a poll detects a change.
#include <engine/core/Ref.h>

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Model::Observable::detail {

template <class T> struct IsObjectReference : std::bool_constant<std::is_pointer_v<T>> {};
template <class U> struct IsObjectReference<std::shared_ptr<U>> : std::true_type {};
template <class U> struct IsObjectReference<Engine::Ref<U>> : std::true_type {};
template <class U> struct IsObjectReference<std::optional<U>> : std::true_type {};
// Text accepts none too; none is stored as empty text.
template <> struct IsObjectReference<std::string> : std::true_type {};

template <class T> bool IsNone(const T& value) {
    if constexpr (std::is_same_v<T, std::string>)
        return false;
    else if constexpr (std::is_pointer_v<T>)
        return value == nullptr;
    else
        return !static_cast<bool>(value);
}

// Pointers, Refs and shared pointers compare by identity; everything else by value. A type
// without equality always counts as changed.
template <class T> bool Differs(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>)
        return !(a == b);
    else
        return true;
}

} // namespace Model::Observable::detail
