#pragma once
// A named, device-independent input ("Pressing", "Position") of an action map, with its phase,
// its value and the callbacks of each phase.
//
// A button action goes started and then performed when one of its controls goes down, and
// canceled when the last one held comes up. A value action goes started and performed when its
// value leaves zero, performed on every further change, and canceled when it returns to zero;
// its value is that of the control that changed last. With "initialStateCheck" an action that
// is enabled while its control is already held or away from zero starts at once.
//
// Callbacks run synchronously: inside the device call that changed the control (InputDevices.h),
// or inside Enable/Disable. A callback may enable, disable or destroy actions and assets; an
// exception thrown by a callback is logged as an error and delivery goes on.
#include "engine/input/InputActionCallbacks.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputDevices.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class InputActionMap;

enum class InputActionType { Button, Value };

namespace detail {
// Calls fn for each action that still exists when its turn comes (callbacks may destroy some).
template <class F> void ForEachLive(const std::vector<InputAction*>& actions, F&& fn);
} // namespace detail

class InputAction {
public:
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;
    ~InputAction();

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionType Type() const { return _type; }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    InputControlType ValueType() const { return _valueType; }
    bool InitialStateCheck() const { return _initialStateCheck; }
    InputActionMap& ActionMap() const { return *_map; }
    std::vector<const InputBinding*> Bindings() const;

    void Enable();
    // An action in progress is canceled first.
    void Disable();
    bool Enabled() const { return _enabled; }
    InputActionPhase Phase() const { return _phase; }
    // A button action whose control is held.
    bool IsPressed() const { return _enabled && _pressed; }
    // The control that drove the action last, if any.
    const std::optional<InputControl>& ActiveControl() const { return _activeControl; }

    InputActionCallbacks& Started() { return _started; }
    InputActionCallbacks& Performed() { return _performed; }
    InputActionCallbacks& Canceled() { return _canceled; }

    // float and bool for button controls, glm::vec2 for vector controls; zero while disabled.
    // Reading the wrong kind throws InvalidOperationException.
    template <class T> T ReadValue() const {
        if constexpr (std::is_same_v<T, float>)
            return FloatValue();
        else if constexpr (std::is_same_v<T, bool>)
            return FloatValue() >= 0.5f;
        else if constexpr (std::is_same_v<T, glm::vec2>)
            return Vector2Value();
        else
            static_assert(!sizeof(T), "input actions read float, bool or glm::vec2");
    }

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    friend class InputActionReader;
    friend void detail::DeliverControlChange(const InputControl&);
    friend void detail::ResetInputActions();
    template <class F> friend void detail::ForEachLive(const std::vector<InputAction*>&, F&&);
    InputAction() = default;

    float FloatValue() const;
    glm::vec2 Vector2Value() const;
    bool IsActive(const InputBinding& binding) const;
    bool AnyButtonHeld(std::optional<InputControl>* held) const;
    void OnControlChanged(const InputControl& control);
    // Sets the phase and runs its callbacks; false when the action went away or changed meanwhile.
    bool Fire(InputActionPhase phase);
    void Cancel();
    void Rest();

    InputActionMap* _map = nullptr;
    std::string _name;
    std::string _id;
    InputActionType _type = InputActionType::Button;
    std::string _expectedControlType;
    InputControlType _valueType = InputControlType::Button;
    bool _initialStateCheck = false;

    bool _enabled = false;
    bool _pressed = false;
    InputActionPhase _phase = InputActionPhase::Disabled;
    float _float = 0.f;
    glm::vec2 _vector{0.f};
    std::optional<InputControl> _activeControl;
    InputActionCallbacks _started, _performed, _canceled;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

template <class F> void detail::ForEachLive(const std::vector<InputAction*>& actions, F&& fn) {
    std::vector<std::pair<InputAction*, std::weak_ptr<char>>> live;
    live.reserve(actions.size());
    for (InputAction* a : actions)
        live.emplace_back(a, a->_alive);
    for (auto& [action, alive] : live)
        if (!alive.expired()) fn(*action);
}

template <class T> T InputActionCallbackContext::ReadValue() const {
    return action ? action->ReadValue<T>() : T{};
}

} // namespace Engine
