#pragma once
// The headless runner: options, content discovery and the fixed-step loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct RunnerOptions {
    bool headless = false;
    double seconds = 10.0;
    std::optional<uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    bool summary = false;
    // Plays through taps at screen points (see AutoPlayer.h) instead of leaving the level alone.
    bool autoplay = false;
    // Writes the run as a replay; plays a replay back (see ReplaySession.h).
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
    // Plays a replay made with other content.
    bool force = false;
    // Steps per rendered frame, 1 to 3.
    int speed = 1;
    // The window's touches (see GameFeel.h); headless runs go without unless a test asks.
    bool presentation = false;
    // After each step, with the steps run (determinism checks).
    std::function<void(long long steps)> afterStep;
    // At exit, the UI as the player would see it, as JSON (UiDump.h).
    std::optional<std::filesystem::path> dumpUi;
};

// Finds the bundled content folder: beside the executable, up the build tree, or the source tree.
std::optional<std::filesystem::path> FindContent(const std::filesystem::path& executable);

// Runs the game; returns the process exit code.
int Run(const RunnerOptions& options, const std::filesystem::path& executable);

} // namespace App
