#pragma once
// The input devices: a mouse, a touchscreen and a keyboard, each one engine-wide service whose
// state the front end (or a test) sets. Positions are screen pixels, origin at the lower-left
// corner, y up, as for the UI.
//
// Changing a state delivers it at once: the callbacks of every enabled input action bound to
// that control run inside the Set... call, before it returns (see InputActionAsset.h). Setting a
// control to the state it already has delivers nothing. Runtime::Reset returns every device to
// rest without delivering anything.
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <set>
#include <string>

namespace Engine {

enum class InputDeviceKind { Mouse, Touchscreen, Keyboard };
enum class InputControlType { Button, Vector2 };

const char* ToString(InputDeviceKind device);

// One control of a device, as a binding path names it: "<Mouse>/leftButton", "<Mouse>/position",
// "<Touchscreen>/primaryTouch/press" (or "<Touchscreen>/press"), "<Touchscreen>/primaryTouch/position"
// (or "<Touchscreen>/position"), "<Keyboard>/space" and the other key names.
struct InputControl {
    InputDeviceKind device = InputDeviceKind::Mouse;
    std::string name; // the canonical control name, e.g. "primaryTouch/press"
    InputControlType type = InputControlType::Button;

    std::string Path() const;
    bool operator==(const InputControl& other) const { return device == other.device && name == other.name; }
};

// Paths are matched without regard to case; nullopt for a path that names no known control.
std::optional<InputControl> ParseControlPath(const std::string& path);
// "<Mouse>" or "Mouse"; nullopt for an unknown device.
std::optional<InputDeviceKind> ParseDeviceLayout(const std::string& layout);

// The current state of a control: a button reads 1 when held, else 0.
float ReadButton(const InputControl& control);
glm::vec2 ReadVector2(const InputControl& control);

class Mouse {
public:
    static Mouse& Current();

    bool LeftButton() const { return _leftButton; }
    glm::vec2 Position() const { return _position; }
    void SetLeftButton(bool pressed);
    void SetPosition(const glm::vec2& pixels);

private:
    friend struct InputDevicesState;
    bool _leftButton = false;
    glm::vec2 _position{0.f};
};

class Touchscreen {
public:
    static Touchscreen& Current();

    // The primary touch: whether a finger is down, and where.
    bool Press() const { return _press; }
    glm::vec2 Position() const { return _position; }
    void SetPress(bool pressed);
    void SetPosition(const glm::vec2& pixels);

private:
    friend struct InputDevicesState;
    bool _press = false;
    glm::vec2 _position{0.f};
};

class Keyboard {
public:
    static Keyboard& Current();

    // Keys by their control name ("space", "enter", "escape", "a", "1", "leftArrow", "f1", ...),
    // case-insensitive. An unknown key name throws ArgumentException.
    bool IsPressed(const std::string& key) const;
    void SetKey(const std::string& key, bool pressed);
    // The canonical name of a key, or nullopt when there is no such key.
    static std::optional<std::string> KeyName(const std::string& key);

private:
    friend struct InputDevicesState;
    std::set<std::string> _down;
};

// Hears each press and release of a pointer (the mouse's left button, the primary touch) just
// before the game gets it, with where that pointer is: how a run's inputs are recorded. Inputs a
// press causes (an on-screen button) thus come after it. One listener; an empty one stops it.
using PointerButtonListener = std::function<void(InputDeviceKind device, bool pressed, glm::vec2 position)>;
void SetPointerButtonListener(PointerButtonListener listener);

namespace detail {
// Delivers a control's change to the enabled actions (defined with the actions).
void DeliverControlChange(const InputControl& control);
// Returns the enabled actions to rest without callbacks (Runtime::Reset).
void ResetInputActions();
} // namespace detail

} // namespace Engine
