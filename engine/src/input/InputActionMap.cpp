/*
 * Searches the actions of one map and switches them together. Enable and Disable walk a separate
 * vector of pointers from Actions, not _actions itself.
 */
#include "engine/input/InputActionMap.h"

#include "engine/core/Exceptions.h"
#include "input/InputInternals.h"

#include <algorithm>

namespace Engine {

std::vector<InputAction*> InputActionMap::Actions() const {
    std::vector<InputAction*> out;
    for (const auto& a : _actions)
        out.push_back(a.get());
    return out;
}

InputAction* InputActionMap::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    // The first action that matches by name or id wins; an empty _id is never compared.
    for (const auto& a : _actions)
        if (detail::SameName(a->_name, nameOrId) || (!a->_id.empty() && a->_id == nameOrId)) return a.get();
    if (throwIfNotFound)
        throw ArgumentException("No action '" + nameOrId + "' in action map '" + _name + "'");
    return nullptr;
}

void InputActionMap::Enable() {
    detail::ForEachLive(Actions(), [](InputAction& a) { a.Enable(); });
}

void InputActionMap::Disable() {
    detail::ForEachLive(Actions(), [](InputAction& a) { a.Disable(); });
}

bool InputActionMap::Enabled() const {
    // True once one action is enabled; an empty map counts as disabled.
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->Enabled(); });
}

} // namespace Engine
