/*
 * Tells whether a control scheme lists a requirement for a given device kind; an empty list
 * supports none.
 */
#include "engine/input/InputControlScheme.h"

#include <algorithm>

namespace Engine {

bool InputControlScheme::SupportsDevice(InputDeviceKind device) const {
    return std::any_of(deviceRequirements.begin(), deviceRequirements.end(),
                       [&](const InputDeviceRequirement& r) { return r.device == device; });
}

} // namespace Engine
