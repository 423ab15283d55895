#pragma once
// The player's input actions: the single map "ClickDragDrop" with the button "Pressing" and the
// pointer value "Position", bound to both mouse and touchscreen, read from the description in
// content/input. A description without the map or one of its actions is refused.
#include "Model/Inputs/ClickDragDropActions.h"

#include <engine/input/InputActionAsset.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Model::Inputs {

class InputActions {
public:
    static constexpr const char* kDescription = "input/InputActions.json";

    // Throws ContentException for a bad description and ArgumentException for a missing map or
    // action; InvalidOperationException for an action of the wrong kind.
    explicit InputActions(const std::string& description = kDescription);
    ~InputActions();
    InputActions(const InputActions&) = delete;
    InputActions& operator=(const InputActions&) = delete;

    // Null once disposed; every other use of a disposed set throws InvalidOperationException.
    Engine::InputActionAsset* asset() const { return _asset.get(); }
    const std::optional<std::string>& bindingMask() const;
    void bindingMask(std::optional<std::string> group);
    const std::optional<std::vector<Engine::InputDeviceKind>>& devices() const;
    void devices(std::optional<std::vector<Engine::InputDeviceKind>> kinds);
    const std::vector<Engine::InputControlScheme>& controlSchemes() const;
    std::vector<const Engine::InputBinding*> bindings() const;
    bool Contains(const Engine::InputAction* action) const;
    std::vector<Engine::InputAction*> Actions() const;
    void Enable();
    void Disable();
    Engine::InputAction* FindAction(const std::string& actionNameOrId, bool throwIfNotFound = false) const;
    // The binding's index in bindings() and its action; -1 and null when none matches.
    int FindBinding(const Engine::InputBinding& bindingMask, Engine::InputAction** action) const;
    // Destroys the asset; its actions stop at once, without callbacks.
    void Dispose();

    // Throw InvalidOperationException when the description has no such scheme.
    const Engine::InputControlScheme& MobileScheme();
    const Engine::InputControlScheme& EditorScheme();

    ClickDragDropActions ClickDragDrop() { return ClickDragDropActions(*this); }

private:
    friend class ClickDragDropActions;
    // The ids of one receiver's six callbacks: started, performed, canceled of each action.
    struct Receiver {
        IClickDragDropActions* receiver;
        uint64_t pressing[3];
        uint64_t position[3];
    };
    Engine::InputActionAsset& Asset() const;
    const Engine::InputControlScheme& Scheme(int& index, const char* name) const;

    std::unique_ptr<Engine::InputActionAsset> _asset;
    Engine::InputActionMap* m_ClickDragDrop = nullptr;
    Engine::InputAction* m_ClickDragDrop_Pressing = nullptr;
    Engine::InputAction* m_ClickDragDrop_Position = nullptr;
    std::vector<Receiver> m_ClickDragDropActionsCallbackInterfaces;
    int m_MobileSchemeIndex = -1;
    int m_EditorSchemeIndex = -1;
};

} // namespace Model::Inputs
