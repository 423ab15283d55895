#pragma once
// A designer hook: a list of calls set in a scene file ({"target": "id", "component": "Type",
// "method": "Unlock"}), resolved at load, plus listeners added in code.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class PersistentCalls {
public:
    struct Call {
        std::string description; // "target.Type.Method", for log lines
        std::function<void()> invoke;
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
