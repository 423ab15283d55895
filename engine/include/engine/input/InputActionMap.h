#pragma once
// A named group of input actions and the bindings of their controls.
#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class InputActionAsset;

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
    friend class InputActionReader;
    InputActionMap() = default;

    InputActionAsset* _asset = nullptr;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
};

} // namespace Engine
