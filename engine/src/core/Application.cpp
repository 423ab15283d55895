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
AppState& State() {
    static AppState s;
    return s;
}

std::filesystem::path DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "comfort-station";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / ".local" / "share" / "comfort-station";
}
} // namespace

const std::filesystem::path& Application::PersistentDataPath() {
    auto& s = State();
    if (!s.resolved) {
        s.resolved = s.overridePath ? *s.overridePath : DefaultDataPath();
        std::error_code ec;
        std::filesystem::create_directories(*s.resolved, ec);
        if (ec) Log::Error("Cannot create the data folder " + s.resolved->string() + ": " + ec.message());
    }
    return *s.resolved;
}

void Application::PersistentDataPath(const std::filesystem::path& overridePath) {
    auto& s = State();
    s.overridePath = overridePath;
    s.resolved.reset();
}

void Application::SetPaused(bool paused) {
    State().paused = paused;
    Runtime::DeliverApplicationPause(paused);
}

bool Application::IsPaused() { return State().paused; }
void Application::Quit() { State().quit = true; }
bool Application::IsQuitRequested() { return State().quit; }

void Application::QuitWithError(int exitCode, const std::string& reason) {
    auto& s = State();
    s.quit = true;
    if (s.exitCode != 0) return;
    s.exitCode = exitCode;
    s.exitReason = reason;
}

int Application::ExitCode() {
    return State().exitCode;
}
const std::string& Application::ExitReason() {
    return State().exitReason;
}

void Application::Reset() { State() = AppState{}; }

} // namespace Engine
