// The game in the browser: the bundled content is packed at /content and the font at its
// Debian path, the saves live in the browser's storage under the usual data path, and the
// browser's animation frame runs the game (BrowserGame).
#include "BrowserGame.h"
#include "CompositionRoot/ComponentTypes.h"

#include <emscripten/emscripten.h>
#include <engine/content/Assets.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>

#include <exception>
#include <iostream>
#include <memory>

namespace {

std::unique_ptr<Web::BrowserGame> gGame;

void Fail(const std::string& why) {
    std::cerr << "comfort-station: " << why << "\n";
    EM_ASM(
        {
            if (Module.onAbort) Module.onAbort(UTF8ToString($0));
        },
        why.c_str());
}

} // namespace

extern "C" {

// Runs once the saves are read from the browser's storage.
EMSCRIPTEN_KEEPALIVE void cs_start() {
    try {
        gGame = std::make_unique<Web::BrowserGame>();
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    CompositionRoot::RegisterComponentTypes();
    if (!Engine::SceneManager::LoadScene("Bootstrap"))
        return Fail("cannot load the first scene; see the log above");
    gGame->Run();
}

// The page is going away: save now, as when it is hidden.
EMSCRIPTEN_KEEPALIVE void cs_page_hide() {
    if (gGame) gGame->Hidden(true);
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
