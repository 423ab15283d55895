/*
 * Feeds platform events into the engine's mouse, touchscreen, keyboard and joystick. Apply picks
 * the handler by event type, and positions are turned from rows running down into points running
 * up. Pointer and Finger also count new presses, which TakePresses hands out.
 */
#include "frontend/input/InputBridge.h"

#include <engine/input/InputDevices.h>
#include <engine/input/Joystick.h>


namespace Frontend::Input {

namespace {
// Window rows run down; screen points run up from the bottom row.
glm::vec2 FromTop(glm::vec2 pixels, glm::ivec2 screen) { return {pixels.x, static_cast<float>(screen.y) - pixels.y}; }

// Joins several lambdas into one visitor, so std::visit picks the one matching the event's type.
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;
} // namespace

void InputBridge::Apply(const PlatformEvent& event, glm::ivec2 screen) {
    std::visit(Overloaded{[&](const PointerEvent& e) { Pointer(e, screen); },
                          [&](const FingerEvent& e) { Finger(e, screen); }, [](const KeyEvent& e) { Key(e); },
                          [](const WindowEvent&) {}},
               event);
}

void InputBridge::Pointer(const PointerEvent& e, glm::ivec2 screen) {
    auto& mouse = Engine::Mouse::Current();
    mouse.SetPosition(FromTop(e.pixels, screen));
    if (e.phase == PressPhase::Move) return;
    bool down = e.phase == PressPhase::Down;
    // Counted only when the button was up, so a second Down while it is held adds nothing.
    if (down && !mouse.LeftButton()) ++_presses;
    mouse.SetLeftButton(down);
}

// Only the first finger down counts until it lifts: the game reads one pointer.
void InputBridge::Finger(const FingerEvent& e, glm::ivec2 screen) {
    auto& touch = Engine::Touchscreen::Current();
    if (e.phase == PressPhase::Down && _primaryFinger) return;
    // With no finger down the optional is empty and equals no id, so stray moves and lifts are
    // dropped too.
    if (e.phase != PressPhase::Down && _primaryFinger != e.finger) return;
    // A fraction of (0.25, 0.1) on 800 x 600 is pixel (200, 60), which becomes the point (200,
    // 540). Set before the press, so the press is already at its place.
    touch.SetPosition(FromTop(e.fraction * glm::vec2(screen), screen));
    if (e.phase == PressPhase::Move) return;
    if (e.phase == PressPhase::Down) {
        _primaryFinger = e.finger;
        ++_presses;
    } else {
        _primaryFinger.reset();
    }
    touch.SetPress(e.phase == PressPhase::Down);
}

void InputBridge::Key(const KeyEvent& e) {
    if (e.repeat) return;
    auto name = Engine::Keyboard::KeyName(e.key);
    if (!name) return;
    Engine::Keyboard::Current().SetKey(*name, e.down);
    // Worked out afresh from the keys held, after SetKey, so letting go of one arrow keeps the
    // direction of the others.
    if (name->ends_with("Arrow")) Engine::Joystick::Current().SetDirection(ArrowJoystick());
}

glm::vec2 InputBridge::ArrowJoystick() {
    const auto& keys = Engine::Keyboard::Current();
    return Engine::Joystick::ArrowKeysDirection(keys.IsPressed("leftArrow"), keys.IsPressed("rightArrow"),
                                                keys.IsPressed("downArrow"), keys.IsPressed("upArrow"));
}

// Reading resets the count, so each press is reported once.
int InputBridge::TakePresses() {
    int n = _presses;
    _presses = 0;
    return n;
}

} // namespace Frontend::Input
