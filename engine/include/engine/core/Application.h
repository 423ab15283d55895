#pragma once
// The application: where the player's data lives, pause notifications and quitting.
#include <filesystem>
#include <string>

namespace Engine {

class Application {
public:
    // $XDG_DATA_HOME/comfort-station, else ~/.local/share/comfort-station, unless overridden.
    // Created on first use.
    static const std::filesystem::path& PersistentDataPath();
    static void PersistentDataPath(const std::filesystem::path& overridePath);

    // Delivers OnApplicationPause(paused) to every enabled component of an active object.
    static void SetPaused(bool paused);
    static bool IsPaused();

    static void Quit();
    static bool IsQuitRequested();
    // Ends the run after the current frame with a failing exit code, for a fault the game must
    // not play on with (a save it may not overwrite); the first fault is the one reported.
    static void QuitWithError(int exitCode, const std::string& reason);
    // 0 unless QuitWithError was called.
    static int ExitCode();
    static const std::string& ExitReason();
    // Forgets pause, quit and any data path override (tests).
    static void Reset();
};

} // namespace Engine
