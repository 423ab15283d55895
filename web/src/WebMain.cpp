// The game in the browser: the bundled content is packed at /content, the saves live in the
// browser's storage under the usual data path, and the browser's animation frame runs the loop.
// Hiding the page takes the application-pause path (which saves), showing it resumes.
#include "CompositionRoot/ComponentTypes.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <engine/content/Assets.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/flow/Time.h>

#include <iostream>

namespace {

constexpr float kFrameTime = 1.f / 60.f;
constexpr const char* kFirstScene = "Bootstrap";

bool gHidden = false;
float gTimeScale = 1.f;
bool gReadySent = false;

void Frame() {
    if (gHidden) return;
    Engine::Runtime::Tick(kFrameTime);
    if (!gReadySent && Engine::SceneManager::GetActiveScene().Name() != kFirstScene) {
        gReadySent = true;
        EM_ASM({
            if (Module.onGameReady) Module.onGameReady();
        });
    }
}

// Hidden: game time stands still and the game saves; the page writes the saves through.
void Hide() {
    if (gHidden) return;
    gHidden = true;
    gTimeScale = Engine::Time::TimeScale();
    Engine::Time::TimeScale(0.f);
    Engine::Application::SetPaused(true);
    EM_ASM({ Module.csStorage.persist(); });
}

void Show() {
    if (!gHidden) return;
    gHidden = false;
    Engine::Time::TimeScale(gTimeScale);
    Engine::Application::SetPaused(false);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden)
        Hide();
    else
        Show();
    return EM_FALSE;
}

} // namespace

extern "C" {

// Runs once the saves are read from the browser's storage.
EMSCRIPTEN_KEEPALIVE void cs_start() {
    CompositionRoot::RegisterComponentTypes();
    if (!Engine::SceneManager::LoadScene(kFirstScene)) {
        std::cerr << "comfort-station: cannot load the first scene; see the log above\n";
        EM_ASM({
            if (Module.onAbort) Module.onAbort('cannot load the first scene');
        });
        return;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop(Frame, 0, false);
}

// The page is going away (pagehide): save now, as when it is hidden.
EMSCRIPTEN_KEEPALIVE void cs_page_hide() {
    Hide();
}

} // extern "C"

int main() {
    Engine::Log::AddSink(std::make_shared<Engine::ConsoleLogSink>());
    Engine::Assets::ContentRoot("/content");
    const std::string data = Engine::Application::PersistentDataPath().string();
    EM_ASM(
        {
            window.addEventListener(
                'pagehide', function() { Module._cs_page_hide(); });
            Module.csStorage.mount(
                UTF8ToString($0), function() { Module._cs_start(); });
        },
        data.c_str());
    return 0;
}
