// comfort-station: the game. --headless runs it without a window at a fixed time step.
#include "Runner.h"

#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App cli{"Comfort Station: run a public toilet, level by level."};
    App::RunnerOptions options;
    std::optional<std::string> dataDir, contentDir, dumpUi;
    cli.add_flag("--headless", options.headless, "Run without a window, at a fixed 1/60 s time step");
    cli.add_option("--seconds", options.seconds, "Seconds of simulated time to run (default 10)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--data-dir", dataDir, "Folder for saves (default: the player's data folder)");
    cli.add_option("--content", contentDir, "Content folder (default: the bundled one)");
    cli.add_flag("--summary", options.summary, "Print a JSON summary of the run on standard output at exit");
    cli.add_flag("--autoplay", options.autoplay, "Let a built-in player play, by taps on the screen");
    cli.add_option("--dump-ui", dumpUi, "At exit, write what the UI shows as JSON to this file");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (dataDir) options.dataDir = *dataDir;
    if (contentDir) options.contentDir = *contentDir;
    if (dumpUi) options.dumpUi = *dumpUi;
    return App::Run(options, argv[0]);
}
