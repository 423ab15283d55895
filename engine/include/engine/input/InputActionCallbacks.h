#pragma once
// The phases an input action goes through and the callbacks that hear of them.
#include "engine/input/InputDevices.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Engine {

class InputAction;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* ToString(InputActionPhase phase);

struct InputActionCallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    std::optional<InputControl> control;
    double time = 0.0; // unscaled seconds since start

    bool IsStarted() const { return phase == InputActionPhase::Started; }
    bool IsPerformed() const { return phase == InputActionPhase::Performed; }
    bool IsCanceled() const { return phase == InputActionPhase::Canceled; }
    // Defined with InputAction.
    template <class T> T ReadValue() const;
};

// A list of callbacks for one phase of an action. Handlers run in the order they were added; one
// removed during a delivery is not called after that, one added during it waits for the next.
// Once a handler has moved the action on (disabled it, say), the rest of that phase is skipped.
class InputActionCallbacks {
public:
    using Handler = std::function<void(const InputActionCallbackContext&)>;
    uint64_t Add(Handler handler);
    bool Remove(uint64_t id);
    size_t Count() const { return _entries.size(); }

private:
    friend class InputAction;
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    bool Contains(uint64_t id) const;
    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
};

} // namespace Engine
