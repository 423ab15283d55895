#pragma once
// Input actions read from a JSON description (content/input/*.json): action maps of actions and
// bindings, and the control schemes:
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
// How actions behave is said in InputAction.h.
#include "engine/content/JsonFwd.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputControlScheme.h"
#include "engine/input/InputDevices.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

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
    friend class InputActionReader;
    InputActionAsset() = default;
    template <class F> void Reapply(F&& change);

    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
    std::optional<std::string> _bindingMask;
    std::optional<std::vector<InputDeviceKind>> _devices;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

} // namespace Engine
