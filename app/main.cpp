// comfort-station: the game, in a window when there is a display. --headless runs it without one
// at a fixed time step.
#include "Runner.h"

#include <CLI/CLI.hpp>
#include <iostream>

// Returns what the run returns, or 2 for bad arguments and for an exception that escapes the run.
int main(int argc, char** argv) {
    CLI::App cli{"Comfort Station: run a public toilet, level by level."};
    App::RunnerOptions options;
    // Optional, so that an option left out keeps the default already in the runner's options.
    std::optional<std::string> dataDir, contentDir, dumpUi;
    cli.add_flag("--headless", options.headless, "Run without a window, at a fixed 1/60 s time step");
    cli.add_option("--seconds", options.seconds, "Seconds of simulated time to run (default 10)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--data-dir", dataDir, "Folder for saves (default: the player's data folder)");
    cli.add_option("--content", contentDir, "Content folder (default: the bundled one)");
    cli.add_flag("--summary", options.summary, "Print a JSON summary of the run on standard output at exit");
    auto* autoplay =
        cli.add_flag("--autoplay", options.autoplay, "Let a built-in player play, by taps on the screen");
    std::optional<std::string> record, replay;
    auto* recording = cli.add_option("--record", record, "Write the run as a replay to this JSON file");
    // The exclusions work both ways. Those given by name are looked up at once, so --seed and
    // --seconds must be added before this.
    auto* replaying =
        cli.add_option("--replay", replay, "Play a replay back: its inputs at their steps, its length")
            ->excludes(recording)
            ->excludes(autoplay)
            ->excludes("--seed")
            ->excludes("--seconds");
    cli.add_flag("--force", options.force, "Play a replay made with other content")->needs(replaying);
    // Both ends of the range are allowed: 1 and 3 pass, 0 and 4 are refused.
    cli.add_option("--speed", options.speed,
                   "Game speed: 1, 2 or 3 steps per rendered frame (default: the player's own in a window, else 1)")
        ->check(CLI::Range(1, 3));
    std::optional<std::string> screenshot;
    cli.add_option("--screenshot", screenshot, "Window: play the seconds, then write the last frame to this PNG file");
    std::string windowSize = "540x960";
    // The check returns an empty string to accept a value and a message to refuse it. It runs on
    // what the user types, not on the default above.
    cli.add_option("--window-size", windowSize, "Window: width x height in screen points (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& s) { return App::ParseWindowSize(s) ? std::string() : "expected WIDTHxHEIGHT, e.g. 540x960"; },
            "WxH"));
    cli.add_flag("--fullscreen", options.fullscreen, "Window: start in full screen (F11 toggles)");
    cli.add_flag("--statistics", options.openStatistics, "Window: open the level statistics panel with each level");
    cli.add_option("--dump-ui", dumpUi, "At exit, write what the UI shows as JSON to this file");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The library reports a request for help as an exception with exit code 0; exit prints the
        // help text and gives that code back.
        if (e.get_exit_code() == 0) return cli.exit(e); // --help
        std::cerr << "comfort-station: " << e.what() << " (see --help)\n";
        return 2;
    }
    // Tells an explicit --seconds 10 from the same value left as the default.
    options.secondsSet = cli.count("--seconds") > 0;
    if (screenshot) options.screenshot = *screenshot;
    // Used below without a test for empty: the text has either passed the option's check or is the
    // default, so a new default must parse too.
    auto size = App::ParseWindowSize(windowSize);
    options.windowWidth = size->first;
    options.windowHeight = size->second;
    if (dataDir) options.dataDir = *dataDir;
    if (contentDir) options.contentDir = *contentDir;
    if (record) options.record = *record;
    if (replay) options.replay = *replay;
    if (dumpUi) options.dumpUi = *dumpUi;
    // The last guard: whatever a file made go wrong ends in an error line and exit 2, never an abort.
    try {
        return App::Run(options, argv[0]);
    } catch (const std::exception& e) {
        std::cerr << "comfort-station: stopped by an unexpected error: " << e.what() << "\n";
        return 2;
    }
}
