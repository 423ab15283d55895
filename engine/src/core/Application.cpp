/*
 * Keeps the process-wide data folder, pause flag and quit request in one static. The folder is
 * worked out and created on the first read, then cached until an override or a reset drops it.
 * Quitting only records the request and its exit code, to be read back through the getters.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace Engine {

namespace {
struct AppState {
    std::optional<std::filesystem::path> overridePath;
    std::optional<std::filesystem::path> resolved;
    bool paused = false;
    bool quit = false;
    int exitCode = 0;
    std::string exitReason;
};
AppState& AppStatus() {
    static AppState s;
    return s;
}

std::filesystem::path DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME; with HOME unset or empty too, the
    // base is the system's temporary folder.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "comfort-station";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / ".local" / "share" / "comfort-station";
}
} // namespace

const std::filesystem::path& Application::PersistentDataPath() {
    auto& s = AppStatus();
    if (!s.resolved) {
        s.resolved = s.overridePath ? *s.overridePath : DefaultDataPath();
        std::error_code ec;
        std::filesystem::create_directories(*s.resolved, ec);
        // The path stays cached after a failure, so later reads return it without trying to create
        // the folder again.
        if (ec) Log::Error("Cannot create the data folder " + s.resolved->string() + ": " + ec.message());
    }
    return *s.resolved;
}

void Application::PersistentDataPath(const std::filesystem::path& overridePath) {
    auto& s = AppStatus();
    s.overridePath = overridePath;
    // References returned by earlier reads end here.
    s.resolved.reset();
}

void Application::SetPaused(bool paused) {
    // Set before delivery, so a pause hook calling IsPaused() sees the new value.
    AppStatus().paused = paused;
    Runtime::DeliverApplicationPause(paused);
}

bool Application::IsPaused() { return AppStatus().paused; }
void Application::Quit() { AppStatus().quit = true; }
bool Application::IsQuitRequested() { return AppStatus().quit; }

void Application::QuitWithError(int exitCode, const std::string& reason) {
    auto& s = AppStatus();
    s.quit = true;
    // The first nonzero code wins: after 2, a call with 3 changes neither code nor reason.
    if (s.exitCode != 0) return;
    s.exitCode = exitCode;
    s.exitReason = reason;
}

int Application::ExitCode() {
    return AppStatus().exitCode;
}
const std::string& Application::ExitReason() {
    return AppStatus().exitReason;
}

void Application::Reset() { AppStatus() = AppState{}; }

} // namespace Engine
