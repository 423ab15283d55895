#pragma once
// The front end's platform in a browser, over emscripten's html5 API: the page's canvas with a
// WebGL2 context, kept at the device's pixel ratio; touches, the mouse and keys on it; the page's
// visibility; the browser's animation frame; and short sounds through Web Audio.
#include <frontend/platform/Platform.h>

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <functional>

namespace Web::Platform {

class Html5Platform final : public Frontend::Platform {
public:
    // Throws Frontend::PlatformError when the browser gives no WebGL2 context.
    explicit Html5Platform(const char* canvasSelector = "#canvas");
    ~Html5Platform() override;

    glm::ivec2 DrawableSize() const override { return _drawable; }
    bool IsFullscreen() const override;
    void SetFullscreen(bool fullscreen) override;

    std::vector<Frontend::PlatformEvent> PollEvents() override;
    // The browser shows the canvas when the frame's callback returns.
    void SwapBuffers() override {}
    double Now() const override;

    void PushPointer(Frontend::PressPhase phase, const glm::vec2& pixels) override;
    void PushFinger(Frontend::PressPhase phase, int64_t finger, const glm::vec2& fraction) override;
    void PushKey(const std::string& key, bool down) override;

    void PlaySound(const std::vector<float>& samples) override;
    bool HasSound() const override;

    // Called at once, inside the browser's event, when the page is hidden (true) or shown again:
    // no frame runs while it is hidden, so what must happen then cannot wait for PollEvents.
    void OnVisibilityChange(std::function<void(bool hidden)> handler) { _visibility = std::move(handler); }
    // Called when the browser takes the WebGL context away (phones do, for pages in the
    // background) and when it gives it back, with none of the front end's GL objects in it.
    void OnContextLost(std::function<void()> handler) { _contextLost = std::move(handler); }
    void OnContextRestored(std::function<void()> handler) { _contextRestored = std::move(handler); }
    // Runs `frame` at every animation frame of the browser until it returns false.
    void RunEachFrame(std::function<bool()> frame);

    // The canvas's size in CSS pixels and the device's pixels per CSS pixel, read again (resize).
    void FitCanvas();

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* e, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL OnFrame(double time, void* self);
    static EM_BOOL OnContext(int type, const void* reserved, void* self);
    void Listen();

    std::string _canvas;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    glm::ivec2 _drawable{1, 1};
    glm::vec2 _css{1.f, 1.f};
    bool _mouseDown = false;
    std::vector<Frontend::PlatformEvent> _queue;
    std::function<void(bool)> _visibility;
    std::function<bool()> _frame;
    std::function<void()> _contextLost, _contextRestored;
};

} // namespace Web::Platform
