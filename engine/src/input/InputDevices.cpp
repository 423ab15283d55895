/*
 * Keeps the current state of the mouse, touchscreen and keyboard, and translates between text
 * paths and controls. A setter ignores a value equal to the stored one; otherwise it stores the
 * new value and delivers a control change naming the control. The change carries no value, so
 * readers fetch it through ReadButton and ReadVector2, which look at the same shared devices.
 * Control names have one fixed spelling: parsing ignores case but returns that spelling, and the
 * readers rely on it.
 */
#include "engine/input/InputDevices.h"

#include "core/TextCase.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace Engine {

namespace {
using TextCase::Lower;

// The one list of valid key names, built on first use. KeyName searches it without regard to case
// and returns the spelling found here, so these strings are also what the keyboard stores and what
// key controls carry.
const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (char c = 'a'; c <= 'z'; ++c)
            k.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c)
            k.emplace_back(1, c);
        for (int i = 1; i <= 12; ++i)
            // Built by append: GCC 12 at -O2 warns falsely (-Wrestrict) on "f" + std::string.
            k.push_back(std::string("f").append(std::to_string(i)));
        for (const char* name :
             {"space",     "enter",     "tab",         "escape",       "backspace", "delete",     "insert",
              "home",      "end",       "pageUp",      "pageDown",     "leftArrow", "rightArrow", "upArrow",
              "downArrow", "leftShift", "rightShift",  "leftCtrl",     "rightCtrl", "leftAlt",    "rightAlt",
              "minus",     "equals",    "comma",       "period",       "slash",     "backslash",  "semicolon",
              "quote",     "backquote", "leftBracket", "rightBracket", "capsLock"})
            k.emplace_back(name);
        return k;
    }();
    return keys;
}

// One row for each pointer control. The alias is a shorter path that also finds the control, or
// null when there is none. ParseControlPath lowers the user's text but not the alias, so an alias
// must be written in lower case here.
struct ControlName {
    InputDeviceKind device;
    const char* name;
    InputControlType type;
    const char* alias;
};
constexpr std::array<ControlName, 4> kPointerControls{{
    {InputDeviceKind::Mouse, "leftButton", InputControlType::Button, nullptr},
    {InputDeviceKind::Mouse, "position", InputControlType::Vector2, nullptr},
    {InputDeviceKind::Touchscreen, "primaryTouch/press", InputControlType::Button, "press"},
    {InputDeviceKind::Touchscreen, "primaryTouch/position", InputControlType::Vector2, "position"},
}};

void Deliver(InputDeviceKind device, const char* name, InputControlType type) {
    detail::DeliverControlChange(InputControl{device, name, type});
}

// Kept in a function static, outside InputDevicesState, so the reset hook that renews the devices
// leaves the listener in place.
PointerButtonListener& ButtonListener() {
    static PointerButtonListener listener;
    return listener;
}

void TellButtonListener(InputDeviceKind device, bool pressed, glm::vec2 position) {
    // A copy: the listener may replace itself.
    if (PointerButtonListener listener = ButtonListener()) listener(device, pressed, position);
}
} // namespace

// Owns the three devices and returns them to rest on Runtime::Reset.
struct InputDevicesState {
    Mouse mouse;
    Touchscreen touchscreen;
    Keyboard keyboard;

    // The first use of any device registers the reset hook, once. The hook calls Get() itself, so
    // it may run only after this initialisation has finished; entering it again from inside would
    // be a recursive initialisation.
    static InputDevicesState& Get() {
        static InputDevicesState s = [] {
            Runtime::AddResetHook([] {
                auto& d = Get();
                // Assigning new devices bypasses the setters, so a reset delivers no control
                // changes and does not call the button listener.
                d.mouse = Mouse{};
                d.touchscreen = Touchscreen{};
                d.keyboard = Keyboard{};
                detail::ResetInputActions();
            });
            return InputDevicesState{};
        }();
        return s;
    }
};

const char* ToString(InputDeviceKind device) {
    switch (device) {
    case InputDeviceKind::Mouse:
        return "Mouse";
    case InputDeviceKind::Touchscreen:
        return "Touchscreen";
    case InputDeviceKind::Keyboard:
        return "Keyboard";
    }
    // Reached only by a value outside the enumeration, since each named kind returns above.
    return "?";
}

std::string InputControl::Path() const {
    return std::string("<") + ToString(device) + ">/" + name;
}

std::optional<InputDeviceKind> ParseDeviceLayout(const std::string& layout) {
    std::string l = Lower(layout);
    // The brackets are optional but must come as a pair: the bare word and the bracketed one both
    // give Mouse, while a name with a single bracket keeps it and matches nothing. The size test
    // keeps a lone bracket from being cut.
    if (l.size() >= 2 && l.front() == '<' && l.back() == '>') l = l.substr(1, l.size() - 2);
    for (InputDeviceKind d :
         {InputDeviceKind::Mouse, InputDeviceKind::Touchscreen, InputDeviceKind::Keyboard})
        if (l == Lower(ToString(d))) return d;
    return std::nullopt;
}

// Splits a path into a bracketed device and a control name, and returns nothing when either is
// unknown. Everything after the first slash is the control, so names that contain a slash, such as
// primaryTouch/press, work. The result carries the table's spelling: the touchscreen path with the
// alias press yields a control named primaryTouch/press.
std::optional<InputControl> ParseControlPath(const std::string& path) {
    if (path.empty() || path.front() != '<') return std::nullopt;
    size_t close = path.find('>');
    // The size is tested before path[close + 1] is read, so a path that ends at its closing
    // bracket is refused. One that ends at the slash passes with an empty control name, which then
    // matches no key or table row.
    if (close == std::string::npos || close + 1 >= path.size() || path[close + 1] != '/') return std::nullopt;
    auto device = ParseDeviceLayout(path.substr(0, close + 1));
    if (!device) return std::nullopt;
    std::string control = Lower(path.substr(close + 2));
    if (*device == InputDeviceKind::Keyboard) {
        auto key = Keyboard::KeyName(control);
        if (!key) return std::nullopt;
        return InputControl{*device, *key, InputControlType::Button};
    }
    for (const auto& c : kPointerControls) {
        if (c.device != *device) continue;
        if (control == Lower(c.name) || (c.alias && control == c.alias))
            return InputControl{c.device, c.name, c.type};
    }
    return std::nullopt;
}

// Gives 1 for pressed and 0 for released. Pointer names compare exactly, so a control built by
// hand with other capitals, an alias or a position name reads 0. A keyboard control with an
// unknown key name throws from IsPressed instead.
float ReadButton(const InputControl& control) {
    switch (control.device) {
    case InputDeviceKind::Mouse:
        return control.name == "leftButton" && Mouse::Current().LeftButton() ? 1.f : 0.f;
    case InputDeviceKind::Touchscreen:
        return control.name == "primaryTouch/press" && Touchscreen::Current().Press() ? 1.f : 0.f;
    case InputDeviceKind::Keyboard:
        return Keyboard::Current().IsPressed(control.name) ? 1.f : 0.f;
    }
    return 0.f;
}

// Controls that have no position, keys and buttons included, read as the zero vector.
glm::vec2 ReadVector2(const InputControl& control) {
    if (control.device == InputDeviceKind::Mouse && control.name == "position")
        return Mouse::Current().Position();
    if (control.device == InputDeviceKind::Touchscreen && control.name == "primaryTouch/position")
        return Touchscreen::Current().Position();
    return glm::vec2(0.f);
}

void SetPointerButtonListener(PointerButtonListener listener) { ButtonListener() = std::move(listener); }

// ---- Devices ----------------------------------------------------------------------------------

Mouse& Mouse::Current() {
    return InputDevicesState::Get().mouse;
}

void Mouse::SetLeftButton(bool pressed) {
    if (_leftButton == pressed) return;
    // The listener runs before the new state is stored and before the change is delivered. If it
    // reads the device it still sees the old button state, and its work is finished by the time
    // the change goes out.
    TellButtonListener(InputDeviceKind::Mouse, pressed, _position);
    _leftButton = pressed;
    Deliver(InputDeviceKind::Mouse, "leftButton", InputControlType::Button);
}

void Mouse::SetPosition(const glm::vec2& pixels) {
    // Exact comparison: the smallest movement counts as a change and is delivered, while repeating
    // the same position is silent.
    if (_position == pixels) return;
    _position = pixels;
    Deliver(InputDeviceKind::Mouse, "position", InputControlType::Vector2);
}

Touchscreen& Touchscreen::Current() {
    return InputDevicesState::Get().touchscreen;
}

void Touchscreen::SetPress(bool pressed) {
    if (_press == pressed) return;
    // Same order as the mouse button: listener, then state, then delivery. The position passed is
    // the one last set, so a caller that wants the press reported at a new place must call
    // SetPosition first.
    TellButtonListener(InputDeviceKind::Touchscreen, pressed, _position);
    _press = pressed;
    Deliver(InputDeviceKind::Touchscreen, "primaryTouch/press", InputControlType::Button);
}

void Touchscreen::SetPosition(const glm::vec2& pixels) {
    if (_position == pixels) return;
    _position = pixels;
    Deliver(InputDeviceKind::Touchscreen, "primaryTouch/position", InputControlType::Vector2);
}

Keyboard& Keyboard::Current() {
    return InputDevicesState::Get().keyboard;
}

// Returns the listed spelling of a key, so LEFTSHIFT gives leftShift, or nothing for an unknown
// name.
std::optional<std::string> Keyboard::KeyName(const std::string& key) {
    std::string lower = Lower(key);
    for (const auto& k : KeyNames())
        if (Lower(k) == lower) return k;
    return std::nullopt;
}

bool Keyboard::IsPressed(const std::string& key) const {
    auto name = KeyName(key);
    if (!name) throw ArgumentException("There is no key '" + key + "'");
    // The set holds only listed spellings, because SetKey inserts the name KeyName returned; the
    // lookup must therefore use that name and not the caller's text.
    return _down.count(*name) > 0;
}

void Keyboard::SetKey(const std::string& key, bool pressed) {
    auto name = KeyName(key);
    if (!name) throw ArgumentException("There is no key '" + key + "'");
    bool was = _down.count(*name) > 0;
    // Repeated presses of a held key stop here, so holding a key delivers one change when it goes
    // down and one when it comes up.
    if (was == pressed) return;
    if (pressed)
        _down.insert(*name);
    else
        _down.erase(*name);
    detail::DeliverControlChange(InputControl{InputDeviceKind::Keyboard, *name, InputControlType::Button});
}

} // namespace Engine
