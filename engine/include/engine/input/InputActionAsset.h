#pragma once
// Input actions: named, device-independent inputs ("Pressing", "Position") bound to device
// controls, grouped in action maps and read from a JSON description (content/input/*.json):
//
//   {"name": "InputActions",
//    "maps": [{"name": "ClickDragDrop", "id": "...",
//              "actions": [{"name": "Pressing", "type": "Button", "expectedControlType": "Button",
//                           "initialStateCheck": false, "id": "..."}],
//              "bindings": [{"path": "<Mouse>/leftButton", "action": "Pressing", "groups":
//              "Mobile;Editor"}]}],
//    "controlSchemes": [{"name": "Mobile", "bindingGroup": "Mobile",
//                        "devices": [{"devicePath": "<Touchscreen>", "isOptional": false, "isOR": false}]}]}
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
#include "engine/input/InputDevices.h"
#include "engine/content/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class InputAction;
class InputActionMap;
class InputActionAsset;

enum class InputActionType { Button, Value };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* ToString(InputActionPhase phase);

struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    // Binding groups, ';'-separated (control scheme binding groups).
    std::string groups;
    // The action's name (or id) as the description gives it.
    std::string action;
    // The control the path names; empty for a binding without a path.
    std::optional<InputControl> control;

    bool InGroup(const std::string& group) const;
};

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

struct InputActionCallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    std::optional<InputControl> control;
    double time = 0.0; // unscaled seconds since start

    bool IsStarted() const { return phase == InputActionPhase::Started; }
    bool IsPerformed() const { return phase == InputActionPhase::Performed; }
    bool IsCanceled() const { return phase == InputActionPhase::Canceled; }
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

class InputActionMap {
public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionAsset& Asset() const { return *_asset; }
    std::vector<InputAction*> Actions() const;
    const std::vector<InputBinding>& Bindings() const { return _bindings; }

    // By name (case-insensitive) or id; null, or ArgumentException with throwIfNotFound.
    InputAction* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const;

    void Enable();
    void Disable();
    // Whether any of its actions is enabled.
    bool Enabled() const;

private:
    friend class InputActionAsset;
    friend class InputAction;
    InputActionMap() = default;

    InputActionAsset* _asset = nullptr;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
};

class InputActionAsset {
public:
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;
    // Disables every action without running callbacks.
    ~InputActionAsset();

    // Throws ContentException on a malformed description, an unknown control path or device, a
    // binding whose control does not suit its action, or a feature that is not supported
    // (composites, interactions, processors).
    static std::unique_ptr<InputActionAsset> FromJson(const Json& description, const std::string& name = {});
    static std::unique_ptr<InputActionAsset> Load(const std::string& relative);

    const std::string& Name() const { return _name; }
    std::vector<InputActionMap*> Maps() const;
    std::vector<InputAction*> Actions() const;
    bool Contains(const InputAction* action) const;
    std::vector<const InputBinding*> Bindings() const;
    const std::vector<InputControlScheme>& ControlSchemes() const { return _schemes; }
    // The index of the scheme with this name (case-insensitive), or -1.
    int FindControlSchemeIndex(const std::string& name) const;

    InputActionMap* FindActionMap(const std::string& nameOrId, bool throwIfNotFound = false) const;
    // "Action" (searched in every map) or "Map/Action"; null, or ArgumentException.
    InputAction* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const;
    // The index in Bindings() of the first binding that matches every non-empty field of mask
    // (path, groups, action, name, id), with its action; -1 and null when there is none.
    int FindBinding(const InputBinding& mask, InputAction** action = nullptr) const;

    void Enable();
    void Disable();
    bool Enabled() const;

    // With a mask, only bindings in that binding group are used; with devices, only bindings to
    // those devices. Enabled actions are disabled and enabled again around a change, so actions in
    // progress are canceled and then look at their controls afresh.
    const std::optional<std::string>& BindingMask() const { return _bindingMask; }
    void BindingMask(std::optional<std::string> group);
    const std::optional<std::vector<InputDeviceKind>>& Devices() const { return _devices; }
    void Devices(std::optional<std::vector<InputDeviceKind>> devices);

private:
    InputActionAsset() = default;
    template <class F> void Reapply(F&& change);

    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
    std::optional<std::string> _bindingMask;
    std::optional<std::vector<InputDeviceKind>> _devices;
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
