#pragma once
// The headless runner: options, content discovery and the fixed-step loop.
#include <filesystem>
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
    // At exit, the UI as the player would see it, as JSON (UiDump.h).
    std::optional<std::filesystem::path> dumpUi;
};

// Finds the bundled content folder: beside the executable, up the build tree, or the source tree.
std::optional<std::filesystem::path> FindContent(const std::filesystem::path& executable);

// Runs the game; returns the process exit code.
int Run(const RunnerOptions& options, const std::filesystem::path& executable);

} // namespace App
