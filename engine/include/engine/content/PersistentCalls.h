#pragma once
// A designer hook: a list of calls set in a scene file ({"target": "id", "component": "Type",
// "method": "Unlock"}), resolved at load, plus listeners added in code.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Engine {

class PersistentCalls {
public:
    // A registered method and the component it is called on. Held as they are rather than
    // wrapped in a callable: thousands of copies of a template each hold a few, and a wrapper
    // too large to sit inside a std::function is an allocation apiece.
    struct Call {
        Ref<Component> target;
        std::function<void(Component&)> method;
    };

    void AddCall(Call call) { _calls.push_back(std::move(call)); }
    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    const std::vector<Call>& Calls() const { return _calls; }

    // Calls in list order, then listeners. A call whose target is gone is skipped.
    void Invoke() const;

private:
    std::vector<Call> _calls;
    std::vector<std::function<void()>> _listeners;
};

} // namespace Engine
