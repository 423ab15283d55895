/*
 * Turns control changes into phases and callbacks for an action. Enabling puts the action in a
 * shared list; DeliverControlChange walks that list, and an action with an active binding on the
 * control updates its value and fires Started, Performed or Canceled through Fire. Handlers may
 * disable, re-enable or destroy the action in the middle of this, so code that goes on after Fire
 * first checks its result or a token of its own.
 */
#include "engine/input/InputAction.h"

#include "engine/core/Errors.h"
#include "engine/core/Exceptions.h"
#include "engine/flow/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "input/InputInternals.h"

#include <algorithm>

namespace Engine {

// Non-owning pointers, in the order the actions were enabled.
std::vector<InputAction*>& detail::EnabledActions() {
    static std::vector<InputAction*> actions;
    return actions;
}

InputAction::~InputAction() {
    std::erase(detail::EnabledActions(), this);
}

std::vector<const InputBinding*> InputAction::Bindings() const {
    std::vector<const InputBinding*> out;
    // A binding refers to its action by name or id. Without the test for an empty _id, an action
    // that has no id would claim bindings whose action text is empty.
    for (const auto& b : _map->_bindings)
        if (detail::SameName(b.action, _name) || (!_id.empty() && b.action == _id)) out.push_back(&b);
    return out;
}

bool InputAction::IsActive(const InputBinding& b) const {
    if (!b.control) return false;
    if (!detail::SameName(b.action, _name) && (_id.empty() || b.action != _id)) return false;
    const InputActionAsset& asset = _map->Asset();
    if (asset.BindingMask() && !b.InGroup(*asset.BindingMask())) return false;
    // An absent device list admits every device, while a present but empty one admits none.
    if (const auto& devices = asset.Devices())
        if (std::find(devices->begin(), devices->end(), b.control->device) == devices->end()) return false;
    return true;
}

// Stops at the first held button in binding order; held is left untouched when there is none.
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
    // The type is checked before _enabled, so a read of the wrong type throws even on a disabled
    // action.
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
    // Expires with the action, so the loop can notice its destruction without touching a freed
    // member.
    std::weak_ptr<char> alive = _alive;
    _phase = phase;
    InputActionCallbacks& list = phase == InputActionPhase::Started     ? _started
                                 : phase == InputActionPhase::Performed ? _performed
                                                                        : _canceled;
    InputActionCallbackContext context{this, phase, _activeControl, Time::UnscaledTotalTime()};
    // A handler may add or remove callbacks, which would invalidate iterators into the live list.
    // Callbacks added now wait for the next firing.
    auto entries = list._entries;
    for (const auto& entry : entries) {
        // Gone, or moved on (disabled, canceled) by an earlier handler: the rest is stale.
        if (alive.expired() || _phase != phase) return false;
        // The copy can still hold a callback that an earlier handler removed.
        if (!list.Contains(entry.id)) continue;
        LogExceptions("Exception in an input action callback", [&] { entry.handler(context); });
    }
    // The last handler can change things too. If one disables the action during Started, the phase
    // no longer matches, the result is false and the caller skips Performed.
    return !alive.expired() && _phase == phase;
}

void InputAction::Cancel() {
    // Canceled is a passing phase: an enabled action returns to Waiting afterwards, so that its
    // next change can fire Started.
    if (!Fire(InputActionPhase::Canceled)) return;
    if (_enabled) _phase = InputActionPhase::Waiting;
}

void InputAction::Rest() {
    _pressed = false;
    _float = 0.f;
    _vector = glm::vec2(0.f);
    _activeControl.reset();
    // Depends on _enabled, so Enable and Disable set that flag before they call Rest.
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
            // Only a change of "any button held" counts. With two bound buttons down, releasing
            // one changes nothing here; releasing the second cancels.
            if (pressed == _pressed) return;
            _pressed = pressed;
            _float = pressed ? 1.f : 0.f;
            if (pressed) {
                _activeControl = held;
                if (Fire(InputActionPhase::Started)) Fire(InputActionPhase::Performed);
            } else {
                // No bound button is held any more, so the context reports the one just released.
                _activeControl = control;
                Cancel();
            }
            return;
        }
        _pressed = pressed;
        _float = pressed ? 1.f : 0.f;
    } else {
        // The changed control's vector replaces the stored one; vectors of several bindings are
        // not combined.
        _vector = ReadVector2(control);
    }
    // A value action.
    _activeControl = control;
    bool atRest = _valueType == InputControlType::Button ? _float == 0.f : _vector == glm::vec2(0.f);
    if (atRest) {
        // An action that is still Waiting has nothing to cancel.
        if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) Cancel();
        return;
    }
    // Leaving rest fires Started and then Performed; further changes away from rest fire Performed
    // alone.
    if (_phase == InputActionPhase::Waiting && !Fire(InputActionPhase::Started)) return;
    Fire(InputActionPhase::Performed);
}

void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    Rest();
    detail::EnabledActions().push_back(this);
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
    // The first matching control away from rest starts the action, and later bindings are not
    // read.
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
        // Leaving here matters as well: a handler may have destroyed the map whose bindings this
        // loop walks.
        return;
    }
}

void InputAction::Disable() {
    if (!_enabled) return;
    bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    // Cleared before Canceled fires, so handlers see a disabled action and may call Enable again.
    _enabled = false;
    std::erase(detail::EnabledActions(), this);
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
    ForEachLive(detail::EnabledActions(), [&](InputAction& a) {
        // A handler of an action served earlier may have disabled this one.
        if (a._enabled) a.OnControlChanged(control);
    });
}

void detail::ResetInputActions() {
    // Rest runs no callbacks, so the list cannot change during this loop. The actions stay enabled
    // and go back to Waiting.
    for (InputAction* a : detail::EnabledActions())
        a->Rest();
}

} // namespace Engine
