// determinism-check: plays autoplay runs of the bundled game twice in this process, from fresh
// data folders and one seed, and compares their state hashes every so many steps. With --out it
// also writes the hashes, so that runs of two processes can be compared (see
// scripts/check-determinism.sh).
#include "Hash64.h"
#include "Runner.h"
#include "StateHash.h"
#include "StepLoop.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Checkpoint {
    long long step;
    uint64_t hash;
};

struct Settings {
    long long steps = 1000000;
    long long every = 10000;
    uint64_t seed = 1;
    std::optional<std::string> content;
};

// One autoplay run in a data folder of its own; the hashes at every checkpoint, or none when the
// run did not end well.
std::vector<Checkpoint> PlayOnce(const Settings& s, const char* executable) {
    std::string folder = (fs::temp_directory_path() / "comfort-station-determinism-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return {};
    std::vector<Checkpoint> checkpoints;
    App::RunnerOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = s.seed;
    options.seconds = static_cast<double>(s.steps) * static_cast<double>(App::StepLoop::kStepSeconds);
    options.dataDir = folder;
    if (s.content) options.contentDir = *s.content;
    options.afterStep = [&](long long steps) {
        if (steps % s.every == 0) checkpoints.push_back({steps, App::StateHash()});
    };
    const int code = App::Run(options, executable);
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (code != 0) checkpoints.clear();
    return checkpoints;
}

// The first checkpoint where the two runs part, or -1 when they agree throughout.
long long FirstDifference(const std::vector<Checkpoint>& a, const std::vector<Checkpoint>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].step != b[i].step || a[i].hash != b[i].hash) return a[i].step;
    if (a.size() != b.size()) return static_cast<long long>(std::min(a.size(), b.size()));
    return -1;
}

bool Write(const std::vector<Checkpoint>& checkpoints, const std::string& file) {
    std::ofstream out(file);
    for (const Checkpoint& c : checkpoints)
        out << c.step << " " << App::HexDigits(c.hash) << "\n";
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays the same autoplay run twice in one process and compares the state hashes."};
    Settings s;
    std::optional<std::string> out;
    cli.add_option("--steps", s.steps, "Steps of each run (default 1000000)")->check(CLI::PositiveNumber);
    cli.add_option("--every", s.every, "Steps between two compared hashes (default 10000)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", s.seed, "Seed of both runs (default 1)");
    cli.add_option("--content", s.content, "Content folder (default: the bundled one)");
    cli.add_option("--out", out, "Also write the hashes, one 'step hash' line each, to this file");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    const std::vector<Checkpoint> first = PlayOnce(s, argv[0]);
    const std::vector<Checkpoint> second = PlayOnce(s, argv[0]);
    const auto expected = static_cast<size_t>(s.steps / s.every);
    if (first.size() != expected || second.size() != expected) {
        std::cerr << "determinism-check: a run did not play its " << s.steps << " steps\n";
        return 1;
    }
    if (long long step = FirstDifference(first, second); step >= 0) {
        std::cerr << "determinism-check: the two runs part at step " << step << "\n";
        return 1;
    }
    if (out && !Write(first, *out)) {
        std::cerr << "determinism-check: cannot write " << *out << "\n";
        return 1;
    }
    std::cout << "determinism-check: two runs of " << s.steps << " steps (seed " << s.seed
              << ") agree at all " << expected << " checkpoints; last hash "
              << App::HexDigits(first.back().hash) << "\n";
    return 0;
}
