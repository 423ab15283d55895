#pragma once
// What the platform reports from the window: pointer, finger, key and window events, in the
// front end's own terms so that nothing past the platform layer needs SDL.
//
// Pointer positions are drawable pixels from the window's top-left corner (rows run down, as
// windows report them); finger positions are fractions of the window in the same orientation.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <variant>

namespace Frontend {

enum class PressPhase { Down, Move, Up };

// The left mouse button and the pointer.
struct PointerEvent {
    PressPhase phase = PressPhase::Move;
    glm::vec2 pixels{0.f};
};

struct FingerEvent {
    PressPhase phase = PressPhase::Down;
    int64_t finger = 0;
    glm::vec2 fraction{0.f};
};

// A key by the engine's control name ("escape", "f11", "leftArrow", "a"); keys the engine does
// not name are not reported.
struct KeyEvent {
    std::string key;
    bool down = true;
    bool repeat = false;
};

enum class WindowChange { FocusLost, FocusGained, Resized, CloseRequested };

struct WindowEvent {
    WindowChange change = WindowChange::Resized;
};

using PlatformEvent = std::variant<PointerEvent, FingerEvent, KeyEvent, WindowEvent>;

} // namespace Frontend
