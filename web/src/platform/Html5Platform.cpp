#include "platform/Html5Platform.h"

#include "platform/DomKeys.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// Web Audio for the short sounds: a context made on the first call (browsers start it only from
// a person's press, so it is resumed at each), each sound one buffer played at once.
// clang-format off
EM_JS(int, cs_audio_play, (const float* samples, int count, int rate), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    if (!Module.csAudio) Module.csAudio = new Context();
    const audio = Module.csAudio;
    if (audio.state === 'suspended') audio.resume();
    const buffer = audio.createBuffer(1, count, rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start();
    return 1;
});
EM_JS(int, cs_audio_available, (), { return (window.AudioContext || window.webkitAudioContext) ? 1 : 0; });
// clang-format on

namespace Web::Platform {

namespace {
using Frontend::FingerEvent;
using Frontend::KeyEvent;
using Frontend::PointerEvent;
using Frontend::PressPhase;
using Frontend::WindowChange;
using Frontend::WindowEvent;

constexpr int kSoundRate = 48000;

PressPhase TouchPhase(int type) {
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        return PressPhase::Down;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        return PressPhase::Move;
    default:
        return PressPhase::Up; // end and cancel both lift the finger
    }
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateContext(const char* canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) throw Frontend::PlatformError("The browser gives no WebGL2 context");
    emscripten_webgl_make_context_current(context);
    return context;
}
} // namespace

Html5Platform::Html5Platform(const char* canvasSelector) : _canvas(canvasSelector) {
    FitCanvas();
    _context = CreateContext(_canvas.c_str());
    Listen();
}

Html5Platform::~Html5Platform() {
    emscripten_html5_remove_all_event_listeners();
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

void Html5Platform::Listen() {
    const char* c = _canvas.c_str();
    emscripten_set_touchstart_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(c, this, EM_FALSE, OnContext);
    emscripten_set_webglcontextrestored_callback(c, this, EM_FALSE, OnContext);
}

// The drawing buffer follows the canvas's CSS size at the device's pixel ratio, so that a phone's
// screen is drawn pixel for pixel.
void Html5Platform::FitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(_canvas.c_str(), &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    _css = {static_cast<float>(w > 0 ? w : 1), static_cast<float>(h > 0 ? h : 1)};
    const int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
    if (pw != _drawable.x || ph != _drawable.y) emscripten_set_canvas_element_size(_canvas.c_str(), pw, ph);
    _drawable = {pw, ph};
}

bool Html5Platform::IsFullscreen() const {
    EmscriptenFullscreenChangeEvent status;
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

// Browsers allow full screen only from a person's press: emscripten keeps the request until the
// next one.
void Html5Platform::SetFullscreen(bool fullscreen) {
    if (fullscreen)
        emscripten_request_fullscreen(_canvas.c_str(), EM_TRUE);
    else
        emscripten_exit_fullscreen();
}

std::vector<Frontend::PlatformEvent> Html5Platform::PollEvents() {
    std::vector<Frontend::PlatformEvent> out;
    out.swap(_queue);
    return out;
}

double Html5Platform::Now() const {
    return emscripten_get_now() / 1000.0;
}

void Html5Platform::PushPointer(PressPhase phase, const glm::vec2& pixels) {
    _queue.push_back(PointerEvent{phase, pixels});
}

void Html5Platform::PushFinger(PressPhase phase, int64_t finger, const glm::vec2& fraction) {
    _queue.push_back(FingerEvent{phase, finger, fraction});
}

void Html5Platform::PushKey(const std::string& key, bool down) {
    _queue.push_back(KeyEvent{key, down, false});
}

void Html5Platform::PlaySound(const std::vector<float>& samples) {
    if (!samples.empty()) cs_audio_play(samples.data(), static_cast<int>(samples.size()), kSoundRate);
}

bool Html5Platform::HasSound() const {
    return cs_audio_available() != 0;
}

void Html5Platform::RunEachFrame(std::function<bool()> frame) {
    _frame = std::move(frame);
    emscripten_request_animation_frame_loop(OnFrame, this);
}

// Only the fingers that changed; positions are fractions of the canvas from its top-left.
EM_BOOL Html5Platform::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& p = *static_cast<Html5Platform*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        glm::vec2 fraction{static_cast<float>(t.targetX) / p._css.x,
                           static_cast<float>(t.targetY) / p._css.y};
        p._queue.push_back(FingerEvent{TouchPhase(type), static_cast<int64_t>(t.identifier), fraction});
    }
    return EM_TRUE; // no scrolling, zooming or made-up mouse events from the touch
}

// The left button and the pointer, in drawable pixels from the canvas's top-left.
EM_BOOL Html5Platform::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& p = *static_cast<Html5Platform*>(self);
    glm::vec2 scale = glm::vec2(p._drawable) / p._css;
    glm::vec2 pixels = glm::vec2(static_cast<float>(e->targetX), static_cast<float>(e->targetY)) * scale;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        p._queue.push_back(PointerEvent{PressPhase::Move, pixels});
        return EM_FALSE;
    }
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        p._mouseDown = true;
    else if (!p._mouseDown)
        return EM_FALSE; // a release of a press made off the canvas
    else
        p._mouseDown = false;
    p._queue.push_back(
        PointerEvent{type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PressPhase::Down : PressPhase::Up, pixels});
    return EM_TRUE;
}

EM_BOOL Html5Platform::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& p = *static_cast<Html5Platform*>(self);
    std::string name = EngineKeyName(e->code, e->key);
    if (name.empty()) return EM_FALSE;
    p._queue.push_back(KeyEvent{name, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0});
    return IsGameKey(name) ? EM_TRUE : EM_FALSE;
}

EM_BOOL Html5Platform::OnResize(int, const EmscriptenUiEvent*, void* self) {
    auto& p = *static_cast<Html5Platform*>(self);
    p.FitCanvas();
    p._queue.push_back(WindowEvent{WindowChange::Resized});
    return EM_FALSE;
}

EM_BOOL Html5Platform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& p = *static_cast<Html5Platform*>(self);
    if (p._visibility) p._visibility(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL Html5Platform::OnContext(int type, const void*, void* self) {
    auto& p = *static_cast<Html5Platform*>(self);
    auto& handler = type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST ? p._contextLost : p._contextRestored;
    if (handler) handler();
    return EM_TRUE; // a lost context may then be given back
}

EM_BOOL Html5Platform::OnFrame(double, void* self) {
    auto& p = *static_cast<Html5Platform*>(self);
    // A page zoom or a move to another screen changes the pixel ratio without a resize event.
    p.FitCanvas();
    return p._frame && p._frame() ? EM_TRUE : EM_FALSE;
}

} // namespace Web::Platform
