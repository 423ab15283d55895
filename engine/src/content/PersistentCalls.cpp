#include "engine/content/PersistentCalls.h"

namespace Engine {

void PersistentCalls::Invoke() const {
    // A call may change this list (a hook that rewires hooks); iterate a copy.
    auto calls = _calls;
    for (const auto& c : calls)
        if (Component* live = c.target.Get(); live && c.method) c.method(*live);
    auto listeners = _listeners;
    for (const auto& l : listeners) l();
}

} // namespace Engine
