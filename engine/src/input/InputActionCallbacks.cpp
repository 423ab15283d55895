/*
 * Stores the callbacks of an action phase in the order they were added, each under its own id. Ids
 * come from a counter that removal does not turn back, so a stale id cannot hit a later callback;
 * InputAction::Fire relies on this when it checks a copied entry with Contains.
 */
#include "engine/input/InputActionCallbacks.h"

#include "engine/core/Exceptions.h"

#include <algorithm>

namespace Engine {

const char* ToString(InputActionPhase phase) {
    switch (phase) {
    case InputActionPhase::Disabled:
        return "Disabled";
    case InputActionPhase::Waiting:
        return "Waiting";
    case InputActionPhase::Started:
        return "Started";
    case InputActionPhase::Performed:
        return "Performed";
    case InputActionPhase::Canceled:
        return "Canceled";
    }
    // Reached only by a value outside the enumerators above.
    return "?";
}

uint64_t InputActionCallbacks::Add(Handler handler) {
    // Calling an empty std::function would throw later, while the action fires.
    if (!handler) throw ArgumentException("An input action callback needs a handler");
    uint64_t id = _nextId++;
    _entries.push_back({id, std::move(handler)});
    return id;
}

bool InputActionCallbacks::Remove(uint64_t id) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

bool InputActionCallbacks::Contains(uint64_t id) const {
    return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
}

} // namespace Engine
