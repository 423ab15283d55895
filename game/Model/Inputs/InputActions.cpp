/*
 * Loads an action asset from a description, looks up one map and its two actions once, and passes
 * the other calls on to the asset. The cached pointers are valid only as long as the asset, so
 * Dispose() clears them together with it. The forwarding methods reach the asset through Asset(),
 * which turns use after disposal into an exception. Control schemes are searched by name on first
 * use and then found by a remembered index.
 */
#include "Model/Inputs/InputActions.h"

#include "Model/Inputs/IClickDragDropActions.h"

#include <engine/core/Exceptions.h>

namespace Model::Inputs {

namespace {
const char* kAssetName = "InputActions";

// A wrong kind would make every press fail as it reads the pointer; refuse it once, up front.
void RequireKind(const Engine::InputAction& action, Engine::InputActionType type,
                 Engine::InputControlType value) {
    // Both the action type and the value type must match: a Position that yields a Vector2 but is
    // declared as a button is refused too. The message names the kind that was expected, not the
    // one found.
    if (action.Type() != type || action.ValueType() != value)
        throw Engine::InvalidOperationException(
            "Input action '" + action.Name() + "' of '" + kAssetName + "' is not a " +
            (value == Engine::InputControlType::Vector2 ? "Vector2 value" : "button"));
}
} // namespace

InputActions::InputActions(const std::string& description)
    : _asset(Engine::InputActionAsset::Load(description)) {
    // Passing true makes a failed lookup throw, so the three pointers are not null once the
    // constructor has finished.
    m_ClickDragDrop = _asset->FindActionMap("ClickDragDrop", true);
    m_ClickDragDrop_Pressing = m_ClickDragDrop->FindAction("Pressing", true);
    m_ClickDragDrop_Position = m_ClickDragDrop->FindAction("Position", true);
    // If a check throws, the destructor does not run, but the already built _asset member still
    // frees the asset.
    RequireKind(*m_ClickDragDrop_Pressing, Engine::InputActionType::Button, Engine::InputControlType::Button);
    RequireKind(*m_ClickDragDrop_Position, Engine::InputActionType::Value, Engine::InputControlType::Vector2);
}

InputActions::~InputActions() {
    // Harmless after an explicit Dispose(): clearing an empty list and resetting null pointers
    // does nothing.
    Dispose();
}

void InputActions::Dispose() {
    // The ids are dropped without a Remove() for each, because the actions they belong to end with
    // the asset below.
    m_ClickDragDropActionsCallbackInterfaces.clear();
    m_ClickDragDrop = nullptr;
    m_ClickDragDrop_Pressing = nullptr;
    m_ClickDragDrop_Position = nullptr;
    _asset.reset();
}

Engine::InputActionAsset& InputActions::Asset() const {
    // ClickDragDropActions::Live() relies on this throw as well, before it uses the cached map.
    if (!_asset) throw Engine::InvalidOperationException(std::string(kAssetName) + " was disposed");
    return *_asset;
}

const std::optional<std::string>& InputActions::bindingMask() const {
    return Asset().BindingMask();
}
void InputActions::bindingMask(std::optional<std::string> group) {
    Asset().BindingMask(std::move(group));
}

const std::optional<std::vector<Engine::InputDeviceKind>>& InputActions::devices() const {
    return Asset().Devices();
}
void InputActions::devices(std::optional<std::vector<Engine::InputDeviceKind>> kinds) {
    Asset().Devices(std::move(kinds));
}

const std::vector<Engine::InputControlScheme>& InputActions::controlSchemes() const {
    return Asset().ControlSchemes();
}
std::vector<const Engine::InputBinding*> InputActions::bindings() const {
    return Asset().Bindings();
}
bool InputActions::Contains(const Engine::InputAction* action) const {
    return Asset().Contains(action);
}
std::vector<Engine::InputAction*> InputActions::Actions() const {
    return Asset().Actions();
}
void InputActions::Enable() {
    Asset().Enable();
}
void InputActions::Disable() {
    Asset().Disable();
}

Engine::InputAction* InputActions::FindAction(const std::string& actionNameOrId, bool throwIfNotFound) const {
    return Asset().FindAction(actionNameOrId, throwIfNotFound);
}

int InputActions::FindBinding(const Engine::InputBinding& bindingMask, Engine::InputAction** action) const {
    return Asset().FindBinding(bindingMask, action);
}

const Engine::InputControlScheme& InputActions::MobileScheme() {
    return Scheme(m_MobileSchemeIndex, "Mobile");
}
const Engine::InputControlScheme& InputActions::EditorScheme() {
    return Scheme(m_EditorSchemeIndex, "Editor");
}

const Engine::InputControlScheme& InputActions::Scheme(int& index, const char* name) const {
    // The index is a reference to the caller's member and stays at -1 until a search succeeds. If
    // the name is found at 1, later calls skip the search and read entry 1; a failed search leaves
    // the index negative, so the next call searches and throws again.
    if (index < 0) index = Asset().FindControlSchemeIndex(name);
    if (index < 0)
        throw Engine::InvalidOperationException(std::string("No control scheme '") + name + "' in " +
                                                kAssetName);
    // Asset() is called here even with a remembered index, so a disposed set still throws. The
    // result refers to an entry in the asset's own list and must not be kept past Dispose().
    return Asset().ControlSchemes()[static_cast<size_t>(index)];
}

} // namespace Model::Inputs
