#include "engine/input/InputActionAsset.h"

#include "core/TextCase.h"
#include "engine/content/Assets.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/flow/Time.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Engine {

namespace {
using TextCase::Lower;

bool SameName(const std::string& a, const std::string& b) {
    return Lower(a) == Lower(b);
}

// The enabled actions, in the order they were enabled.
std::vector<InputAction*>& EnabledActions() {
    static std::vector<InputAction*> actions;
    return actions;
}

// ---- Reading the description ------------------------------------------------------------------

std::string Text(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw ContentException(std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

bool Flag(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw ContentException(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

const Json& List(const Json& object, const char* key) {
    static const Json empty = Json::array();
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return empty;
    if (!it->is_array()) throw ContentException(std::string("\"") + key + "\" must be a list");
    return *it;
}

void Unsupported(const Json& object, const char* key, const std::string& where) {
    if (!Text(object, key).empty())
        throw ContentException(where + ": \"" + key + "\" is not supported (\"" + Text(object, key) + "\")");
}

std::optional<InputControlType> ControlTypeOf(const std::string& expected) {
    if (expected.empty()) return std::nullopt;
    std::string e = Lower(expected);
    if (e == "button" || e == "key") return InputControlType::Button;
    if (e == "vector2") return InputControlType::Vector2;
    throw ContentException("expected control type '" + expected +
                           "' is not supported (Button, Key or Vector2)");
}

template <class F> void Guarded(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in an input action callback: ") + e.what());
    } catch (...) {
        Log::Error("Unknown exception in an input action callback");
    }
}
} // namespace

const char* ToString(InputActionPhase phase) {
    switch (phase) {
    case InputActionPhase::Disabled:
        return "Disabled";
    case InputActionPhase::Waiting:
        return "Waiting";
    case InputActionPhase::Started:
        return "Started";
    case InputActionPhase::Performed:
        return "Performed";
    case InputActionPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

bool InputBinding::InGroup(const std::string& group) const {
    size_t start = 0;
    while (start <= groups.size()) {
        size_t end = groups.find(';', start);
        if (end == std::string::npos) end = groups.size();
        if (end > start && SameName(groups.substr(start, end - start), group)) return true;
        start = end + 1;
    }
    return false;
}

bool InputControlScheme::SupportsDevice(InputDeviceKind device) const {
    return std::any_of(deviceRequirements.begin(), deviceRequirements.end(),
                       [&](const InputDeviceRequirement& r) { return r.device == device; });
}

// ---- InputActionCallbacks ---------------------------------------------------------------------

uint64_t InputActionCallbacks::Add(Handler handler) {
    if (!handler) throw ArgumentException("An input action callback needs a handler");
    uint64_t id = _nextId++;
    _entries.push_back({id, std::move(handler)});
    return id;
}

bool InputActionCallbacks::Remove(uint64_t id) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

bool InputActionCallbacks::Contains(uint64_t id) const {
    return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
}

// ---- InputAction ------------------------------------------------------------------------------

InputAction::~InputAction() {
    std::erase(EnabledActions(), this);
}

std::vector<const InputBinding*> InputAction::Bindings() const {
    std::vector<const InputBinding*> out;
    for (const auto& b : _map->_bindings)
        if (SameName(b.action, _name) || (!_id.empty() && b.action == _id)) out.push_back(&b);
    return out;
}

bool InputAction::IsActive(const InputBinding& b) const {
    if (!b.control) return false;
    if (!SameName(b.action, _name) && (_id.empty() || b.action != _id)) return false;
    const InputActionAsset& asset = _map->Asset();
    if (asset.BindingMask() && !b.InGroup(*asset.BindingMask())) return false;
    if (const auto& devices = asset.Devices())
        if (std::find(devices->begin(), devices->end(), b.control->device) == devices->end()) return false;
    return true;
}

bool InputAction::AnyButtonHeld(std::optional<InputControl>* held) const {
    for (const auto& b : _map->_bindings) {
        if (!IsActive(b) || b.control->type != InputControlType::Button) continue;
        if (ReadButton(*b.control) > 0.f) {
            if (held) *held = b.control;
            return true;
        }
    }
    return false;
}

float InputAction::FloatValue() const {
    if (_valueType != InputControlType::Button)
        throw InvalidOperationException("Cannot read a float from action '" + _name +
                                        "', which has a Vector2 value");
    return _enabled ? _float : 0.f;
}

glm::vec2 InputAction::Vector2Value() const {
    if (_valueType != InputControlType::Vector2)
        throw InvalidOperationException("Cannot read a Vector2 from action '" + _name +
                                        "', which has a button value");
    return _enabled ? _vector : glm::vec2(0.f);
}

bool InputAction::Fire(InputActionPhase phase) {
    std::weak_ptr<char> alive = _alive;
    _phase = phase;
    InputActionCallbacks& list = phase == InputActionPhase::Started     ? _started
                                 : phase == InputActionPhase::Performed ? _performed
                                                                        : _canceled;
    InputActionCallbackContext context{this, phase, _activeControl, Time::UnscaledTotalTime()};
    auto entries = list._entries;
    for (const auto& entry : entries) {
        // Gone, or moved on (disabled, canceled) by an earlier handler: the rest is stale.
        if (alive.expired() || _phase != phase) return false;
        if (!list.Contains(entry.id)) continue;
        Guarded([&] { entry.handler(context); });
    }
    return !alive.expired() && _phase == phase;
}

void InputAction::Cancel() {
    if (!Fire(InputActionPhase::Canceled)) return;
    if (_enabled) _phase = InputActionPhase::Waiting;
}

void InputAction::Rest() {
    _pressed = false;
    _float = 0.f;
    _vector = glm::vec2(0.f);
    _activeControl.reset();
    _phase = _enabled ? InputActionPhase::Waiting : InputActionPhase::Disabled;
}

void InputAction::OnControlChanged(const InputControl& control) {
    bool bound = std::any_of(_map->_bindings.begin(), _map->_bindings.end(),
                             [&](const InputBinding& b) { return IsActive(b) && *b.control == control; });
    if (!bound) return;
    if (_valueType == InputControlType::Button) {
        std::optional<InputControl> held;
        bool pressed = AnyButtonHeld(&held);
        if (_type == InputActionType::Button) {
            if (pressed == _pressed) return;
            _pressed = pressed;
            _float = pressed ? 1.f : 0.f;
            if (pressed) {
                _activeControl = held;
                if (Fire(InputActionPhase::Started)) Fire(InputActionPhase::Performed);
            } else {
                _activeControl = control;
                Cancel();
            }
            return;
        }
        _pressed = pressed;
        _float = pressed ? 1.f : 0.f;
    } else {
        _vector = ReadVector2(control);
    }
    // A value action.
    _activeControl = control;
    bool atRest = _valueType == InputControlType::Button ? _float == 0.f : _vector == glm::vec2(0.f);
    if (atRest) {
        if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) Cancel();
        return;
    }
    if (_phase == InputActionPhase::Waiting && !Fire(InputActionPhase::Started)) return;
    Fire(InputActionPhase::Performed);
}

void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    Rest();
    EnabledActions().push_back(this);
    if (!_initialStateCheck) return;
    // Controls already held or away from zero start the action at once.
    if (_type == InputActionType::Button) {
        std::optional<InputControl> held;
        if (!AnyButtonHeld(&held)) return;
        _pressed = true;
        _float = 1.f;
        _activeControl = held;
        if (Fire(InputActionPhase::Started)) Fire(InputActionPhase::Performed);
        return;
    }
    for (const auto& b : _map->_bindings) {
        if (!IsActive(b) || b.control->type != _valueType) continue;
        bool atRest = true;
        if (_valueType == InputControlType::Button) {
            _float = ReadButton(*b.control);
            atRest = _float == 0.f;
            _pressed = !atRest;
        } else {
            _vector = ReadVector2(*b.control);
            atRest = _vector == glm::vec2(0.f);
        }
        if (atRest) continue;
        _activeControl = b.control;
        if (Fire(InputActionPhase::Started)) Fire(InputActionPhase::Performed);
        return;
    }
}

void InputAction::Disable() {
    if (!_enabled) return;
    bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    _enabled = false;
    std::erase(EnabledActions(), this);
    if (inProgress) {
        std::weak_ptr<char> alive = _alive;
        _float = 0.f;
        _vector = glm::vec2(0.f);
        Fire(InputActionPhase::Canceled);
        if (alive.expired() || _enabled) return; // destroyed or enabled again by a callback
    }
    Rest();
}

void detail::DeliverControlChange(const InputControl& control) {
    ForEachLive(EnabledActions(), [&](InputAction& a) {
        if (a._enabled) a.OnControlChanged(control);
    });
}

void detail::ResetInputActions() {
    for (InputAction* a : EnabledActions())
        a->Rest();
}

// ---- InputActionMap ---------------------------------------------------------------------------

std::vector<InputAction*> InputActionMap::Actions() const {
    std::vector<InputAction*> out;
    for (const auto& a : _actions)
        out.push_back(a.get());
    return out;
}

InputAction* InputActionMap::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    for (const auto& a : _actions)
        if (SameName(a->_name, nameOrId) || (!a->_id.empty() && a->_id == nameOrId)) return a.get();
    if (throwIfNotFound)
        throw ArgumentException("No action '" + nameOrId + "' in action map '" + _name + "'");
    return nullptr;
}

void InputActionMap::Enable() {
    detail::ForEachLive(Actions(), [](InputAction& a) { a.Enable(); });
}

void InputActionMap::Disable() {
    detail::ForEachLive(Actions(), [](InputAction& a) { a.Disable(); });
}

bool InputActionMap::Enabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->Enabled(); });
}

// ---- InputActionAsset -------------------------------------------------------------------------

InputActionAsset::~InputActionAsset() {
    for (auto& map : _maps)
        for (auto& a : map->_actions)
            std::erase(EnabledActions(), a.get());
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const Json& d, const std::string& name) {
    if (!d.is_object()) throw ContentException("an input action description must be a JSON object");
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->_name = Text(d, "name").empty() ? name : Text(d, "name");

    for (const Json& md : List(d, "maps")) {
        if (!md.is_object()) throw ContentException("an action map must be a JSON object");
        std::unique_ptr<InputActionMap> map(new InputActionMap());
        map->_asset = asset.get();
        map->_name = Text(md, "name");
        map->_id = Text(md, "id");
        std::string mapWhere = "action map '" + map->_name + "'";
        if (map->_name.empty()) throw ContentException("an action map needs a name");
        if (asset->FindActionMap(map->_name)) throw ContentException(mapWhere + " twice");

        for (const Json& ad : List(md, "actions")) {
            if (!ad.is_object()) throw ContentException(mapWhere + ": an action must be a JSON object");
            std::unique_ptr<InputAction> action(new InputAction());
            action->_map = map.get();
            action->_name = Text(ad, "name");
            action->_id = Text(ad, "id");
            std::string where = mapWhere + ", action '" + action->_name + "'";
            if (action->_name.empty()) throw ContentException(mapWhere + ": an action needs a name");
            if (map->FindAction(action->_name)) throw ContentException(where + " twice");
            std::string type = Text(ad, "type");
            if (type == "Button")
                action->_type = InputActionType::Button;
            else if (type == "Value")
                action->_type = InputActionType::Value;
            else
                throw ContentException(where + ": type '" + type + "' is not supported (Button or Value)");
            action->_expectedControlType = Text(ad, "expectedControlType");
            try {
                auto expected = ControlTypeOf(action->_expectedControlType);
                if (action->_type == InputActionType::Button && expected == InputControlType::Vector2)
                    throw ContentException("a button action cannot expect a Vector2 control");
                action->_valueType = expected.value_or(InputControlType::Button);
            } catch (const ContentException& e) {
                throw ContentException(where + ": " + e.what());
            }
            action->_initialStateCheck = Flag(ad, "initialStateCheck");
            Unsupported(ad, "interactions", where);
            Unsupported(ad, "processors", where);
            map->_actions.push_back(std::move(action));
        }

        std::vector<bool> typed(map->_actions.size(), false);
        for (const Json& bd : List(md, "bindings")) {
            if (!bd.is_object()) throw ContentException(mapWhere + ": a binding must be a JSON object");
            InputBinding b;
            b.name = Text(bd, "name");
            b.id = Text(bd, "id");
            b.path = Text(bd, "path");
            b.groups = Text(bd, "groups");
            b.action = Text(bd, "action");
            std::string where = mapWhere + ", binding '" + b.path + "'";
            if (Flag(bd, "isComposite") || Flag(bd, "isPartOfComposite"))
                throw ContentException(where + ": composite bindings are not supported");
            Unsupported(bd, "interactions", where);
            Unsupported(bd, "processors", where);
            InputAction* action = map->FindAction(b.action);
            if (!action) throw ContentException(where + ": no action '" + b.action + "' in the map");
            if (!b.path.empty()) {
                b.control = ParseControlPath(b.path);
                if (!b.control) throw ContentException(where + ": no such control");
                size_t index = static_cast<size_t>(std::find_if(map->_actions.begin(), map->_actions.end(),
                                                                [&](auto& a) { return a.get() == action; }) -
                                                   map->_actions.begin());
                // Without an expected control type the first binding decides what the action reads.
                if (action->_type == InputActionType::Value && action->_expectedControlType.empty() &&
                    !typed[index])
                    action->_valueType = b.control->type;
                typed[index] = true;
                if (b.control->type != action->_valueType)
                    throw ContentException(
                        where + ": a " +
                        (b.control->type == InputControlType::Button ? "button" : "Vector2") +
                        " control does not suit action '" + action->_name + "'");
            }
            map->_bindings.push_back(std::move(b));
        }
        asset->_maps.push_back(std::move(map));
    }

    for (const Json& sd : List(d, "controlSchemes")) {
        if (!sd.is_object()) throw ContentException("a control scheme must be a JSON object");
        InputControlScheme scheme;
        scheme.name = Text(sd, "name");
        scheme.bindingGroup = Text(sd, "bindingGroup");
        std::string where = "control scheme '" + scheme.name + "'";
        if (scheme.name.empty()) throw ContentException("a control scheme needs a name");
        if (asset->FindControlSchemeIndex(scheme.name) >= 0) throw ContentException(where + " twice");
        for (const Json& rd : List(sd, "devices")) {
            if (!rd.is_object())
                throw ContentException(where + ": a device requirement must be a JSON object");
            InputDeviceRequirement r;
            r.devicePath = Text(rd, "devicePath");
            auto device = ParseDeviceLayout(r.devicePath);
            if (!device) throw ContentException(where + ": unknown device '" + r.devicePath + "'");
            r.device = *device;
            r.isOptional = Flag(rd, "isOptional");
            r.isOR = Flag(rd, "isOR");
            scheme.deviceRequirements.push_back(std::move(r));
        }
        asset->_schemes.push_back(std::move(scheme));
    }
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(const std::string& relative) {
    Json d = Assets::ReadJson(relative, FileKind::Input);
    try {
        return FromJson(d, std::filesystem::path(relative).stem().string());
    } catch (const ContentException& e) {
        throw ContentException(relative + ": " + e.what());
    } catch (const Json::exception& e) {
        throw ContentException(relative + ": " + e.what());
    }
}

std::vector<InputActionMap*> InputActionAsset::Maps() const {
    std::vector<InputActionMap*> out;
    for (const auto& m : _maps)
        out.push_back(m.get());
    return out;
}

std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : _maps)
        for (const auto& a : m->_actions)
            out.push_back(a.get());
    return out;
}

bool InputActionAsset::Contains(const InputAction* action) const {
    return action && &action->ActionMap().Asset() == this;
}

std::vector<const InputBinding*> InputActionAsset::Bindings() const {
    std::vector<const InputBinding*> out;
    for (const auto& m : _maps)
        for (const auto& b : m->_bindings)
            out.push_back(&b);
    return out;
}

int InputActionAsset::FindControlSchemeIndex(const std::string& name) const {
    for (size_t i = 0; i < _schemes.size(); ++i)
        if (SameName(_schemes[i].name, name)) return static_cast<int>(i);
    return -1;
}

InputActionMap* InputActionAsset::FindActionMap(const std::string& nameOrId, bool throwIfNotFound) const {
    for (const auto& m : _maps)
        if (SameName(m->_name, nameOrId) || (!m->_id.empty() && m->_id == nameOrId)) return m.get();
    if (throwIfNotFound) throw ArgumentException("No action map '" + nameOrId + "' in asset '" + _name + "'");
    return nullptr;
}

InputAction* InputActionAsset::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    if (size_t slash = nameOrId.find('/'); slash != std::string::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
            if (InputAction* a = map->FindAction(nameOrId.substr(slash + 1))) return a;
    } else {
        for (const auto& m : _maps)
            if (InputAction* a = m->FindAction(nameOrId)) return a;
    }
    if (throwIfNotFound) throw ArgumentException("No action '" + nameOrId + "' in asset '" + _name + "'");
    return nullptr;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
    int index = 0;
    for (const auto& m : _maps) {
        for (const auto& b : m->_bindings) {
            bool matches = (mask.path.empty() || SameName(mask.path, b.path)) &&
                           (mask.groups.empty() || b.InGroup(mask.groups)) &&
                           (mask.action.empty() || SameName(mask.action, b.action)) &&
                           (mask.name.empty() || mask.name == b.name) && (mask.id.empty() || mask.id == b.id);
            if (matches) {
                if (action) *action = m->FindAction(b.action);
                return index;
            }
            ++index;
        }
    }
    if (action) *action = nullptr;
    return -1;
}

void InputActionAsset::Enable() {
    detail::ForEachLive(Actions(), [](InputAction& a) { a.Enable(); });
}

void InputActionAsset::Disable() {
    detail::ForEachLive(Actions(), [](InputAction& a) { a.Disable(); });
}

bool InputActionAsset::Enabled() const {
    return std::any_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->Enabled(); });
}

template <class F> void InputActionAsset::Reapply(F&& change) {
    std::vector<InputAction*> enabled;
    for (InputAction* a : Actions())
        if (a->Enabled()) enabled.push_back(a);
    std::weak_ptr<char> alive = _alive;
    detail::ForEachLive(enabled, [](InputAction& a) { a.Disable(); });
    if (alive.expired()) return; // a cancel callback destroyed the asset
    change();
    detail::ForEachLive(enabled, [](InputAction& a) { a.Enable(); });
}

void InputActionAsset::BindingMask(std::optional<std::string> group) {
    Reapply([&] { _bindingMask = std::move(group); });
}

void InputActionAsset::Devices(std::optional<std::vector<InputDeviceKind>> devices) {
    Reapply([&] { _devices = std::move(devices); });
}

} // namespace Engine
