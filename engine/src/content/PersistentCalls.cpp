#include "engine/content/PersistentCalls.h"

namespace Engine {

void PersistentCalls::Invoke() const {
    // A call may change this list (a hook that rewires hooks); iterate a copy.
    auto calls = _calls;
    for (const auto& c : calls)
        if (c.invoke) c.invoke();
    auto listeners = _listeners;
    for (const auto& l : listeners) l();
}

} // namespace Engine
