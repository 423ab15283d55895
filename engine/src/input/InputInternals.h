#pragma once
// What the input units share inside the engine: the enabled actions and how names compare.
#include "core/TextCase.h"

#include <string>
#include <vector>

namespace Engine {

class InputAction;

namespace detail {
// The enabled actions, in the order they were enabled.
std::vector<InputAction*>& EnabledActions();

// Names in input descriptions compare without regard to case.
inline bool SameName(const std::string& a, const std::string& b) {
    return TextCase::Lower(a) == TextCase::Lower(b);
}
} // namespace detail

} // namespace Engine
