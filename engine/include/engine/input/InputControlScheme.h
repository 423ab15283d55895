#pragma once
// A control scheme: a named binding group and the devices it asks for.
#include "engine/input/InputDevices.h"

#include <string>
#include <vector>

namespace Engine {

struct InputDeviceRequirement {
    std::string devicePath;
    InputDeviceKind device = InputDeviceKind::Mouse;
    bool isOptional = false;
    bool isOR = false;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<InputDeviceRequirement> deviceRequirements;

    bool SupportsDevice(InputDeviceKind device) const;
};

} // namespace Engine
