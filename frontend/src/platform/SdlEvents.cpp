/*
 * Translates between SDL events and the front end's own. Translate sorts an incoming event by type
 * and returns nothing for those of no interest. The two Make functions go the other way and build
 * SDL events which Translate reads like real ones. Mouse positions are window points on the SDL
 * side and pixels on the other, while finger positions are fractions of the window on both.
 */
#include "SdlEvents.h"

#include "SdlKeys.h"

namespace Frontend::Sdl {

namespace {
// The touch device of the fingers the front end pushes itself.
constexpr SDL_TouchID kPushedTouch = 1;

// At two pixels per point, (100, 50) becomes (200, 100).
glm::vec2 Pixels(int x, int y, const PixelScale& scale) {
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale.pixelsPerPoint;
}

std::optional<PlatformEvent> Mouse(const SDL_Event& e, const PixelScale& scale) {
    if (e.type == SDL_MOUSEMOTION) {
        // SDL can also report touches as mouse events under this id. They are dropped, since the
        // finger events already tell of them and a touch would count twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return PointerEvent{PressPhase::Move, Pixels(e.motion.x, e.motion.y, scale)};
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
    PressPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? PressPhase::Down : PressPhase::Up;
    return PointerEvent{phase, Pixels(e.button.x, e.button.y, scale)};
}

// The fraction passes through unscaled; InputBridge multiplies it by the screen size.
std::optional<PlatformEvent> Finger(const SDL_Event& e) {
    PressPhase phase = e.type == SDL_FINGERDOWN ? PressPhase::Down
                       : e.type == SDL_FINGERUP ? PressPhase::Up
                                                : PressPhase::Move;
    return FingerEvent{phase, static_cast<int64_t>(e.tfinger.fingerId), {e.tfinger.x, e.tfinger.y}};
}

std::optional<PlatformEvent> Key(const SDL_Event& e) {
    std::string name = KeyName(e.key.keysym.sym);
    // A key without a name here produces no event.
    if (name.empty()) return std::nullopt;
    return KeyEvent{name, e.type == SDL_KEYDOWN, e.key.repeat != 0};
}

std::optional<PlatformEvent> Window(const SDL_Event& e) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return WindowEvent{WindowChange::FocusLost};
    case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowEvent{WindowChange::FocusGained};
    // SDL sends this for every change of size, including those the program makes, whereas
    // SDL_WINDOWEVENT_RESIZED leaves those out.
    case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowEvent{WindowChange::Resized};
    case SDL_WINDOWEVENT_CLOSE: return WindowEvent{WindowChange::CloseRequested};
    default: return std::nullopt;
    }
}
} // namespace

std::optional<PlatformEvent> Translate(const SDL_Event& event, const PixelScale& scale) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return Mouse(event, scale);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return Finger(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Key(event);
    case SDL_WINDOWEVENT: return Window(event);
    // Quitting the application and closing the window come out as the same request.
    case SDL_QUIT: return WindowEvent{WindowChange::CloseRequested};
    default: return std::nullopt;
    }
}

// Takes window points, not pixels, because Translate applies the scale. Fractions are cut off:
// 10.7 becomes 10.
SDL_Event MakePointerEvent(Uint32 windowId, PressPhase phase, const glm::vec2& points) {
    // Zeroed, so the mouse id is not SDL_TOUCH_MOUSEID and Mouse lets the event through.
    SDL_Event e{};
    int x = static_cast<int>(points.x), y = static_cast<int>(points.y);
    if (phase == PressPhase::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = x;
        e.motion.y = y;
        // Motion and button events share the union's memory, so only the fields of one kind are
        // filled in.
        return e;
    }
    e.type = phase == PressPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = phase == PressPhase::Down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MakeFingerEvent(Uint32 windowId, PressPhase phase, int64_t finger, const glm::vec2& fraction) {
    SDL_Event e{};
    e.type = phase == PressPhase::Down ? SDL_FINGERDOWN : phase == PressPhase::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = kPushedTouch;
    // Comes back unchanged through Finger, so a press, its moves and its lift need the same id to
    // be matched up.
    e.tfinger.fingerId = finger;
    e.tfinger.x = fraction.x;
    e.tfinger.y = fraction.y;
    e.tfinger.pressure = phase == PressPhase::Up ? 0.f : 1.f;
    e.tfinger.windowID = windowId;
    return e;
}

} // namespace Frontend::Sdl
