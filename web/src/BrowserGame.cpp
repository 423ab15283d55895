#include "BrowserGame.h"

#include <emscripten/emscripten.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Runtime.h>
#include <frontend/text/FontLocator.h>
#include <frontend/text/GlyphAtlas.h>

namespace Web {

namespace {
constexpr const char* kFirstScene = "Bootstrap";

std::unique_ptr<Frontend::GameWindow> OpenWindow(Platform::Html5Platform*& platform) {
    // The font first, so that a missing one is reported before anything is drawn.
    auto atlas = std::make_unique<Frontend::Text::GlyphAtlas>(
        Frontend::Text::GlyphAtlas::FromFile(Frontend::Text::FindDejaVuSans()));
    auto owned = std::make_unique<Platform::Html5Platform>();
    platform = owned.get();
    return std::make_unique<Frontend::GameWindow>(std::move(owned), std::move(atlas));
}
} // namespace

BrowserGame::BrowserGame() : _window(OpenWindow(_platform)) {
    _platform->OnVisibilityChange([this](bool hidden) { Hidden(hidden); });
    _platform->OnContextLost([this] { ContextLost(); });
    _platform->OnContextRestored([this] { ContextRestored(); });
}

void BrowserGame::Run() {
    _last = _platform->Now();
    _platform->RunEachFrame([this] { return Frame(); });
}

// Hidden, no frame runs: the pause and its save happen inside the browser's event, and the
// page writes the saves through to its storage.
void BrowserGame::Hidden(bool hidden) {
    if (hidden) {
        _pause.Hold(App::PauseControl::Reason::Focus);
        EM_ASM({ Module.csStorage.persist(); });
        return;
    }
    if (_contextLost) return; // nothing can be drawn until the page loads again
    _pause.Release(App::PauseControl::Reason::Focus);
    _last = _platform->Now(); // the time away is not played
}

void BrowserGame::ContextLost() {
    _contextLost = true;
    Hidden(true);
}

void BrowserGame::ContextRestored() {
    EM_ASM({ Module.csStorage.persist(function() { location.reload(); }); });
}

bool BrowserGame::Frame() {
    double now = _platform->Now();
    int steps = _clock.Advance(now - _last);
    _last = now;
    for (const Frontend::PlatformEvent& e : _window->PumpEvents())
        Handle(e);
    // No step runs while paused.
    for (int i = 0; i < steps && !_control.IsPaused(); ++i)
        Engine::Runtime::Tick(static_cast<float>(Frontend::Loop::FixedStepClock::kStep));
    if (!_contextLost) _window->Render();
    if (!_readySent && Engine::SceneManager::GetActiveScene().Name() != kFirstScene) {
        _readySent = true;
        EM_ASM({
            if (Module.onGameReady) Module.onGameReady();
        });
    }
    return true;
}

void BrowserGame::Handle(const Frontend::PlatformEvent& event) {
    const auto* key = std::get_if<Frontend::KeyEvent>(&event);
    if (!key || !key->down || key->repeat) return;
    if (key->key == "escape") _pause.Toggle(App::PauseControl::Reason::Player);
    if (key->key == "f11") _platform->SetFullscreen(!_platform->IsFullscreen());
}

} // namespace Web
