#pragma once
// The runner: options, content discovery, and the game in a window or headless at a fixed step.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace App {

struct RunnerOptions {
    bool headless = false;
    double seconds = 10.0;
    // Whether --seconds was given: a window plays until it is closed unless it was.
    bool secondsSet = false;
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
    // Steps per rendered frame, 1 to 3; when not given, the player's own speed in a window and
    // 1 headless.
    std::optional<int> speed;
    // Window: the level statistics panel opens with each level (screenshots of it).
    bool openStatistics = false;
    // The window's touches (see GameFeel.h); headless runs go without unless a test asks.
    bool presentation = false;
    // After each step, with the steps run (determinism checks).
    std::function<void(long long steps)> afterStep;
    // Window mode: write the last frame here as a PNG (and play the seconds as fast as it can).
    std::optional<std::filesystem::path> screenshot;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    // At exit, the UI as the player would see it, as JSON (UiDump.h).
    std::optional<std::filesystem::path> dumpUi;
};

// "540x960" as a width and height of at least 64 each; nullopt for anything else.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

// Finds the bundled content folder: beside the executable, up the build tree, or the source tree.
std::optional<std::filesystem::path> FindContent(const std::filesystem::path& executable);

// Runs the game; returns the process exit code.
int Run(const RunnerOptions& options, const std::filesystem::path& executable);

} // namespace App
