// The platform on SDL2: the only part of the front end that includes SDL.
#include "frontend/platform/Platform.h"

#include "SdlAudio.h"
#include "SdlEvents.h"
#include "SdlKeys.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace Frontend {

namespace {

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// SDL would fall back to drawing on the console's framebuffer or into memory; without a desktop
// to show the window on, the game runs headless instead. A video driver named in
// SDL_VIDEODRIVER is the user's choice and is taken as it is.
void RequireDisplay() {
#ifdef __linux__
    // A blank variable counts as unset: the test needs both a non-null pointer and a first
    // character.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        throw PlatformError("No display: neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
}

// SDL reads these attributes when it creates a window and its context, so OpenWindow calls this
// before either exists.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Owns the window, its GL context and the audio output. Real input and the events from the Push
// methods share SDL's queue, so both reach the caller through PollEvents and the same translation.
class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(const WindowSettings& settings) {
        // One tap is one press: no mouse events made up from touches, nor touches from the mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        RequireDisplay();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
            throw PlatformError(SdlError("No display"));
        // C++ runs no destructor for an object whose constructor throws, so whatever OpenWindow
        // had already made, and SDL itself, must be released here.
        try {
            OpenWindow(settings);
        } catch (...) {
            Close();
            throw;
        }
        _audio = std::make_unique<Sdl::SdlAudio>();
    }

    ~SdlPlatform() override {
        // Audio has to go before Close, which ends in SDL_Quit; left to member destruction, it
        // would go after SDL had shut down.
        _audio.reset();
        Close();
    }

    glm::ivec2 DrawableSize() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        // Never below 1 by 1, so a caller can divide by either side.
        return {w > 0 ? w : 1, h > 0 ? h : 1};
    }

    bool IsFullscreen() const override {
        // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so a non-zero
        // result covers both kinds of full screen.
        return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    void SetFullscreen(bool fullscreen) override {
        SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    std::vector<PlatformEvent> PollEvents() override {
        std::vector<PlatformEvent> out;
        // Measured once per call, so events drained together share one scale even if a resize is
        // among them.
        Sdl::PixelScale scale{PixelsPerPoint()};
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (auto translated = Sdl::Translate(e, scale)) out.push_back(std::move(*translated));
        return out;
    }

    void SwapBuffers() override { SDL_GL_SwapWindow(_window); }

    double Now() const override {
        // Seconds from an arbitrary start; only the difference between two readings has a meaning.
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void PushPointer(PressPhase phase, const glm::vec2& pixels) override {
        // SDL's mouse events are in window points, so the pixels are divided by the scale that
        // PollEvents hands to Translate: at 2 pixels per point, pixel (200, 100) goes in as point
        // (100, 50).
        SDL_Event e = Sdl::MakePointerEvent(SDL_GetWindowID(_window), phase, pixels / PixelsPerPoint());
        SDL_PushEvent(&e);
    }

    void PushFinger(PressPhase phase, int64_t finger, const glm::vec2& fraction) override {
        // SDL gives touch positions as fractions of the window, so no pixel scale applies here.
        SDL_Event e = Sdl::MakeFingerEvent(SDL_GetWindowID(_window), phase, finger, fraction);
        SDL_PushEvent(&e);
    }

    void PushKey(const std::string& key, bool down) override {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(_window);
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        // A name KeyCode does not know still queues an event, carrying SDLK_UNKNOWN.
        e.key.keysym.sym = Sdl::KeyCode(key);
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        SDL_PushEvent(&e);
    }

    void PlaySound(const std::vector<float>& samples) override { _audio->Queue(samples); }
    bool HasSound() const override { return _audio && _audio->IsOpen(); }

private:
    void OpenWindow(const WindowSettings& settings) {
        RequestCoreContext();
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
        _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.size.x, settings.size.y, flags);
        // Each throw in this method lands in the constructor's catch, where Close frees the parts
        // made so far.
        if (!_window) throw PlatformError(SdlError("Cannot open a window"));
        _context = SDL_GL_CreateContext(_window);
        if (!_context) throw PlatformError(SdlError("No OpenGL 3.3 core context"));
        // epoxy reports ten times the major version plus the minor, so 33 is 3.3. It asks the
        // current context, which SDL_GL_CreateContext has just set.
        if (epoxy_gl_version() < 33) throw PlatformError("The OpenGL driver offers less than version 3.3");
        // Adaptive vsync where the driver has it, else plain vsync.
        if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    }

    // Works however far opening got, since null handles are skipped. The context goes before the
    // window it was made for, and SDL_Quit comes last.
    void Close() {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        _context = nullptr;
        _window = nullptr;
        SDL_Quit();
    }

    glm::vec2 PixelsPerPoint() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        glm::vec2 drawable = DrawableSize();
        // A window with no size in points would divide by zero, so it counts as one pixel per
        // point. Otherwise a 1600 by 1200 drawable on an 800 by 600 window gives (2, 2).
        if (w <= 0 || h <= 0) return glm::vec2(1.f);
        return drawable / glm::vec2(static_cast<float>(w), static_cast<float>(h));
    }

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::unique_ptr<Sdl::SdlAudio> _audio;
};

} // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const WindowSettings& settings) {
    return std::make_unique<SdlPlatform>(settings);
}

} // namespace Frontend
