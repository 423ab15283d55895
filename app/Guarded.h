#pragma once
// The app's listeners follow the broker's events for presentation only (statistics, sounds,
// hints, effects): whatever goes wrong in one is logged, never thrown back into the game handler
// that published the event, so that play never changes because of them.
#include <engine/core/Log.h>

#include <exception>
#include <string>
#include <utility>

namespace App {

template <class Handler> auto Guarded(const char* listener, Handler handler) {
    return [listener, handler = std::move(handler)](const auto& event) {
        try {
            handler(event);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string(listener) + " failed on an event and let it pass: " + e.what());
        }
    };
}

} // namespace App
