/*
 * Owns the action maps and control schemes of one input description and answers searches across
 * them in stored order. The vectors it hands out hold non-owning pointers into that tree. The
 * binding mask and device list decide which bindings InputAction::IsActive accepts, so both
 * setters go through Reapply, which disables the running actions, changes the setting and enables
 * the same actions again.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/content/Assets.h"
#include "engine/content/Json.h"
#include "engine/core/Exceptions.h"
#include "input/InputActionReader.h"
#include "input/InputInternals.h"

#include <algorithm>

namespace Engine {

InputActionAsset::~InputActionAsset() {
    // All actions leave the enabled list before the members, and with them the actions, are
    // destroyed. Disable is not called, so no Canceled callbacks fire.
    for (auto& map : _maps)
        for (auto& a : map->_actions)
            std::erase(detail::EnabledActions(), a.get());
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const Json& description, const std::string& name) {
    return InputActionReader::Read(JsonValue(description, kBuiltInCode), name);
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(const std::string& relative) {
    Json description = Assets::ReadJson(relative, FileKind::Input);
    // The asset's fallback name is the file name without folder or extension: "input/player.json"
    // gives "player".
    return InputActionReader::Read(JsonValue(description, relative), std::filesystem::path(relative).stem().string());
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
    // Follows the action's map back to its asset, so no search is needed; null gives false.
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
        if (detail::SameName(_schemes[i].name, name)) return static_cast<int>(i);
    return -1;
}

InputActionMap* InputActionAsset::FindActionMap(const std::string& nameOrId, bool throwIfNotFound) const {
    // Each map is tested by name and by id before the next one, so the earliest match of either
    // kind wins. A map without an id cannot match an empty string through it.
    for (const auto& m : _maps)
        if (detail::SameName(m->_name, nameOrId) || (!m->_id.empty() && m->_id == nameOrId)) return m.get();
    if (throwIfNotFound) throw ArgumentException("No action map '" + nameOrId + "' in asset '" + _name + "'");
    return nullptr;
}

InputAction* InputActionAsset::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    // Splits at the first slash: "Player/Jump" looks for "Jump" in map "Player" alone. If that
    // fails, the other maps are not tried.
    if (size_t slash = nameOrId.find('/'); slash != std::string::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
            if (InputAction* a = map->FindAction(nameOrId.substr(slash + 1))) return a;
    } else {
        // Without a slash the first map that has such an action wins, so a name used in several
        // maps needs the map prefix to reach the later ones.
        for (const auto& m : _maps)
            if (InputAction* a = m->FindAction(nameOrId)) return a;
    }
    if (throwIfNotFound) throw ArgumentException("No action '" + nameOrId + "' in asset '" + _name + "'");
    return nullptr;
}

// Returns a position in the order of Bindings(), counted across maps: after a map with three
// bindings, the first binding of the next map is 3.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
    int index = 0;
    for (const auto& m : _maps) {
        for (const auto& b : m->_bindings) {
            // Empty mask fields match everything, so a wholly empty mask finds the first binding.
            // The mask's groups text is compared as one group name, not split.
            bool matches = (mask.path.empty() || detail::SameName(mask.path, b.path)) &&
                           (mask.groups.empty() || b.InGroup(mask.groups)) &&
                           (mask.action.empty() || detail::SameName(mask.action, b.action)) &&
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
    // One enabled map is enough, and a map needs only one enabled action.
    return std::any_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->Enabled(); });
}

template <class F> void InputActionAsset::Reapply(F&& change) {
    // Remembers which actions were on, so that those already disabled stay disabled afterwards.
    std::vector<InputAction*> enabled;
    for (InputAction* a : Actions())
        if (a->Enabled()) enabled.push_back(a);
    std::weak_ptr<char> alive = _alive;
    // Disabling comes before the change, so running actions are canceled under the old setting and
    // keep no value from a control the new one excludes.
    detail::ForEachLive(enabled, [](InputAction& a) { a.Disable(); });
    if (alive.expired()) return; // a cancel callback destroyed the asset
    change();
    // Enabling again repeats the initial state check, so a control still held can start its action
    // under the new setting.
    detail::ForEachLive(enabled, [](InputAction& a) { a.Enable(); });
}

void InputActionAsset::BindingMask(std::optional<std::string> group) {
    Reapply([&] { _bindingMask = std::move(group); });
}

void InputActionAsset::Devices(std::optional<std::vector<InputDeviceKind>> devices) {
    Reapply([&] { _devices = std::move(devices); });
}

} // namespace Engine
