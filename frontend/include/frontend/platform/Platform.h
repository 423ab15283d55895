#pragma once
// The operating system as the front end sees it: one window with an OpenGL 3.3 core context
// (WebGL2 in a browser), its events, a clock and a sound output. SdlPlatform serves the desktop;
// the browser build has its own, over emscripten's html5 API (web/src/platform/Html5Platform).
#include "frontend/platform/PlatformEvent.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Frontend {

// The window could not be made (no display, no OpenGL 3.3): the caller may run without one.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSettings {
    std::string title = "Comfort Station";
    // In screen points; high-DPI displays give more drawable pixels.
    glm::ivec2 size{540, 960};
    bool fullscreen = false;
    bool vsync = true;
    // Not shown on screen (benchmarks); it still renders.
    bool hidden = false;
};

class Platform {
public:
    virtual ~Platform() = default;

    // The size of the GL framebuffer in pixels.
    virtual glm::ivec2 DrawableSize() const = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;

    // Everything that arrived since the last call, in order.
    virtual std::vector<PlatformEvent> PollEvents() = 0;
    virtual void SwapBuffers() = 0;
    // Seconds on a monotonic clock.
    virtual double Now() const = 0;

    // Real events into the window's own queue, read by the next PollEvents as if a person had
    // made them: the autoplay player and tests press through these.
    virtual void PushPointer(PressPhase phase, const glm::vec2& pixels) = 0;
    virtual void PushFinger(PressPhase phase, int64_t finger, const glm::vec2& fraction) = 0;
    virtual void PushKey(const std::string& key, bool down) = 0;

    // A short mono sound at 48 kHz, queued behind what is playing; silent without a sound device.
    virtual void PlaySound(const std::vector<float>& samples) = 0;
    virtual bool HasSound() const = 0;
};

// The window on SDL2; throws PlatformError when there is no display or no OpenGL 3.3 core.
std::unique_ptr<Platform> CreateSdlPlatform(const WindowSettings& settings);

} // namespace Frontend
