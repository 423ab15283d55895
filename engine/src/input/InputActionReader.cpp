/*
 * Builds an input asset from JSON, top down: maps first, each with its actions and then its
 * bindings, and control schemes last. Children keep a raw pointer to their parent, which stays
 * valid because the parent lives on the heap and only its unique_ptr moves. A map, action or
 * scheme joins its parent once it is complete, so the duplicate checks see earlier siblings only.
 * A failed check throws, and the partly built tree is freed on the way out.
 */
#include "input/InputActionReader.h"

#include "engine/core/Exceptions.h"
#include "input/InputInternals.h"

#include <algorithm>

namespace Engine {

namespace {
// Text members may be absent or null; both read as empty.
std::string Text(JsonObject& o, const char* key) {
    auto v = o.Find(key);
    return v && !v->IsNull() ? v->As<std::string>() : std::string();
}

bool Flag(JsonObject& o, const char* key) {
    // Absent and null both read as false.
    auto v = o.Find(key);
    return v && !v->IsNull() && v->As<bool>();
}

std::vector<JsonValue> List(JsonObject& o, const char* key) {
    auto v = o.Find(key);
    // An absent or null list reads as empty, so callers loop over nothing.
    return v && !v->IsNull() ? v->Items() : std::vector<JsonValue>{};
}

// Interactions and processors are not modelled; one that is named would silently do nothing.
void RefuseUnsupported(JsonObject& o, const char* key) {
    auto v = o.Find(key);
    // Absent, null and empty text pass; other text is refused.
    if (v && !v->IsNull() && !v->As<std::string>().empty())
        v->Fail(std::string("\"") + key + "\" is not supported (" + Quoted(v->As<std::string>()) + ")");
}

InputActionType ReadType(const JsonValue& value) {
    std::string type = value.As<std::string>();
    // Matched with exact case, unlike the control types below, which are lowered first.
    if (type == "Button") return InputActionType::Button;
    if (type == "Value") return InputActionType::Value;
    value.Fail("type " + Quoted(type) + " is not supported (Button or Value)");
}

std::optional<InputControlType> ReadControlType(const JsonValue& value) {
    std::string expected = TextCase::Lower(value.As<std::string>());
    // Empty text means no expectation, the same as leaving the key out.
    if (expected.empty()) return std::nullopt;
    // A key is read as a button; the two differ only in the description.
    if (expected == "button" || expected == "key") return InputControlType::Button;
    if (expected == "vector2") return InputControlType::Vector2;
    value.Fail("expected control type " + Quoted(value.As<std::string>()) + " is not supported (Button, Key or Vector2)");
}

const char* KindOf(InputControlType type) {
    return type == InputControlType::Button ? "button" : "Vector2";
}
} // namespace

std::unique_ptr<InputActionAsset> InputActionReader::Read(const JsonValue& description, const std::string& fallbackName) {
    JsonObject d(description);
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->_name = Text(d, "name");
    // A name in the description takes precedence over the caller's.
    if (asset->_name.empty()) asset->_name = fallbackName;
    for (const JsonValue& map : List(d, "maps")) asset->_maps.push_back(ReadMap(map, *asset));
    for (const JsonValue& scheme : List(d, "controlSchemes")) ReadScheme(scheme, *asset);
    d.Finish();
    return asset;
}

std::unique_ptr<InputActionMap> InputActionReader::ReadMap(const JsonValue& description, InputActionAsset& asset) {
    JsonObject d(description);
    std::unique_ptr<InputActionMap> map(new InputActionMap());
    map->_asset = &asset;
    map->_name = Text(d, "name");
    map->_id = Text(d, "id");
    if (map->_name.empty()) description.Fail("an action map needs a name");
    // The lookup also compares ids, so a name equal to an earlier map's id is refused as well.
    if (asset.FindActionMap(map->_name)) description.Fail("action map " + Quoted(map->_name) + " twice");
    // Actions must all be in place before the bindings, which look them up in this map.
    for (const JsonValue& action : List(d, "actions")) map->_actions.push_back(ReadAction(action, *map));
    // One flag per action, at the same index as in _actions: set once a binding with a control has
    // been read for it.
    std::vector<bool> typed(map->_actions.size(), false);
    for (const JsonValue& binding : List(d, "bindings")) ReadBinding(binding, *map, typed);
    d.Finish();
    return map;
}

std::unique_ptr<InputAction> InputActionReader::ReadAction(const JsonValue& description, InputActionMap& map) {
    JsonObject d(description);
    std::unique_ptr<InputAction> action(new InputAction());
    action->_map = &map;
    action->_name = Text(d, "name");
    action->_id = Text(d, "id");
    if (action->_name.empty()) description.Fail("an action needs a name");
    if (map.FindAction(action->_name)) description.Fail("action " + Quoted(action->_name) + " twice");
    // The type is mandatory, while the expected control type may be left out.
    action->_type = ReadType(d.Require("type"));
    std::optional<InputControlType> expected;
    if (auto v = d.Find("expectedControlType"); v && !v->IsNull()) {
        action->_expectedControlType = v->As<std::string>();
        expected = ReadControlType(*v);
        // An empty optional never equals Vector2, so a button action without an expectation
        // passes.
        if (action->_type == InputActionType::Button && expected == InputControlType::Vector2)
            v->Fail("a button action cannot expect a Vector2 control");
    }
    // Button is only provisional for a value action without an expectation: its first binding with
    // a control may still change it in ReadBinding.
    action->_valueType = expected.value_or(InputControlType::Button);
    action->_initialStateCheck = Flag(d, "initialStateCheck");
    RefuseUnsupported(d, "interactions");
    RefuseUnsupported(d, "processors");
    d.Finish();
    return action;
}

void InputActionReader::ReadBinding(const JsonValue& description, InputActionMap& map, std::vector<bool>& typed) {
    JsonObject d(description);
    InputBinding b;
    b.name = Text(d, "name");
    b.id = Text(d, "id");
    b.path = Text(d, "path");
    b.groups = Text(d, "groups");
    b.action = Text(d, "action");
    if (Flag(d, "isComposite") || Flag(d, "isPartOfComposite")) description.Fail("composite bindings are not supported");
    RefuseUnsupported(d, "interactions");
    RefuseUnsupported(d, "processors");
    d.Finish();
    // Accepts the action's name or its id, as InputAction::IsActive does later.
    InputAction* action = map.FindAction(b.action);
    if (!action) description.Fail("no action " + Quoted(b.action) + " in the map");
    // A binding without a path is kept but has no control, so it stays inactive and does not
    // settle its action's type.
    if (!b.path.empty()) {
        b.control = ParseControlPath(b.path);
        if (!b.control) description.Fail("no such control " + Quoted(b.path));
        auto at = std::find_if(map._actions.begin(), map._actions.end(), [&](auto& a) { return a.get() == action; });
        // Position of the action in _actions, which is also its index in typed.
        size_t index = static_cast<size_t>(at - map._actions.begin());
        // Without an expected control type the first binding decides what the action reads.
        if (action->_type == InputActionType::Value && action->_expectedControlType.empty() && !typed[index])
            action->_valueType = b.control->type;
        // Set after the first control so that later bindings must conform. If a value action
        // without an expectation is bound first to a Vector2 control, it becomes Vector2, and a
        // button bound next fails the check below.
        typed[index] = true;
        // Also stops a button action from taking a Vector2 control, since its value type stays
        // Button.
        if (b.control->type != action->_valueType)
            description.Fail(std::string("a ") + KindOf(b.control->type) + " control does not suit action " +
                             Quoted(action->_name));
    }
    // Moved last, because the checks above still read b.
    map._bindings.push_back(std::move(b));
}

void InputActionReader::ReadScheme(const JsonValue& description, InputActionAsset& asset) {
    JsonObject d(description);
    InputControlScheme scheme;
    scheme.name = Text(d, "name");
    scheme.bindingGroup = Text(d, "bindingGroup");
    if (scheme.name.empty()) description.Fail("a control scheme needs a name");
    // The index is -1 when no earlier scheme has this name, and 0 is already a match.
    if (asset.FindControlSchemeIndex(scheme.name) >= 0) description.Fail("control scheme " + Quoted(scheme.name) + " twice");
    for (const JsonValue& device : List(d, "devices")) scheme.deviceRequirements.push_back(ReadDevice(device));
    d.Finish();
    asset._schemes.push_back(std::move(scheme));
}

InputDeviceRequirement InputActionReader::ReadDevice(const JsonValue& description) {
    JsonObject d(description);
    InputDeviceRequirement r;
    r.devicePath = Text(d, "devicePath");
    auto device = ParseDeviceLayout(r.devicePath);
    // An empty optional means the layout is unknown, so this check must come before the
    // dereference below.
    if (!device) description.Fail("unknown device " + Quoted(r.devicePath));
    r.device = *device;
    r.isOptional = Flag(d, "isOptional");
    r.isOR = Flag(d, "isOR");
    d.Finish();
    return r;
}

} // namespace Engine
