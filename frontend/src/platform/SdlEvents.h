#pragma once
// SDL's events in the front end's terms, and the front end's back into SDL's queue.
#include "frontend/platform/PlatformEvent.h"

#include <SDL.h>

#include <optional>

namespace Frontend::Sdl {

// How window points (mouse events) map to drawable pixels on this window now.
struct PixelScale {
    glm::vec2 pixelsPerPoint{1.f};
};

// The front end's event for an SDL event, or nullopt for one it ignores (other buttons, mouse
// events SDL made up from touches, keys the engine does not name).
std::optional<PlatformEvent> Translate(const SDL_Event& event, const PixelScale& scale);

SDL_Event MakePointerEvent(Uint32 windowId, PressPhase phase, const glm::vec2& points);
SDL_Event MakeFingerEvent(Uint32 windowId, PressPhase phase, int64_t finger, const glm::vec2& fraction);

} // namespace Frontend::Sdl
