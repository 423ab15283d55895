#pragma once
// One binding of an action to a device control, as an input description lists it.
#include "engine/input/InputDevices.h"

#include <optional>
#include <string>

namespace Engine {

struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    // Binding groups, ';'-separated (control scheme binding groups).
    std::string groups;
    // The action's name (or id) as the description gives it.
    std::string action;
    // The control the path names; empty for a binding without a path.
    std::optional<InputControl> control;

    bool InGroup(const std::string& group) const;
};

} // namespace Engine
