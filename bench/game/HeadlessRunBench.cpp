// The game as `comfort-station --headless --seconds 3600 --seed 1` runs it, with and without
// --summary (whose statistics come from events alone), the two side by side in pairs, and the
// cold start to the first level's first frame.
#include "BenchLevel.h"
#include "Runner.h"

#include "CompositionRoot/ComponentTypes.h"

#include <engine/content/Assets.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Application.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

App::RunnerOptions HourOptions(const Bench::BenchLevel& level, bool summary) {
    App::RunnerOptions options;
    options.headless = true;
    options.seconds = 3600;
    options.seed = 1;
    options.summary = summary;
    options.dataDir = level.Data();
    options.contentDir = CS_CONTENT_DIR;
    return options;
}

// One headless hour from a fresh save folder; returns false on a failed run or, with --summary,
// a summary unlike the first one this process saw (every run plays the same seed).
bool RunHour(const Bench::BenchLevel& level, bool withSummary, benchmark::State& state) {
    std::error_code ec;
    std::filesystem::remove_all(level.Data(), ec);
    std::filesystem::create_directories(level.Data());
    std::ostringstream summary;
    auto* previous = std::cout.rdbuf(summary.rdbuf());
    int code = App::Run(HourOptions(level, withSummary), "comfort-station");
    std::cout.rdbuf(previous);
    if (code != 0) {
        state.SkipWithError("the run failed");
        return false;
    }
    if (!withSummary) return true;
    static const std::string first = summary.str();
    if (first.find("\"customersSpawned\"") == std::string::npos) {
        state.SkipWithError("the run wrote no summary");
        return false;
    }
    if (summary.str() != first) {
        state.SkipWithError("the summary changed between runs of the same seed");
        return false;
    }
    return true;
}

void BM_HeadlessHour(benchmark::State& state) {
    Bench::BenchLevel level(6);
    for (auto _ : state)
        if (!RunHour(level, state.range(0) != 0, state)) break;
}
// One run is short and the machine is shared: more repetitions than the other benchmarks.
BENCHMARK(BM_HeadlessHour)->ArgName("summary")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The summary's cost, measured in pairs: each repetition runs the hour without and with
// --summary back to back (which goes first alternates), so that both halves of a pair meet the
// same load on a shared machine, and counts the processor time each half took.
void BM_HeadlessHourPair(benchmark::State& state) {
    Bench::BenchLevel level(6);
    static int pairs = 0;
    double ms[2] = {0, 0};
    for (auto _ : state) {
        bool summaryFirst = pairs++ % 2 == 1;
        for (bool withSummary : {summaryFirst, !summaryFirst}) {
            double start = ProcessCpuMs();
            if (!RunHour(level, withSummary, state)) return;
            ms[withSummary ? 1 : 0] = ProcessCpuMs() - start;
        }
    }
    state.counters["without_summary_cpu_ms"] = ms[0];
    state.counters["with_summary_cpu_ms"] = ms[1];
}
BENCHMARK(BM_HeadlessHourPair)->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);

// From a reset runtime to the end of the first level's first frame, as the runner starts.
void BM_ColdStart(benchmark::State& state) {
    Bench::BenchLevel level(6);
    for (auto _ : state) {
        Engine::Runtime::Reset();
        auto start = std::chrono::steady_clock::now();
        Engine::Assets::ContentRoot(CS_CONTENT_DIR);
        Engine::Application::PersistentDataPath(level.Data());
        Engine::Random::Seed(1);
        CompositionRoot::RegisterComponentTypes();
        Engine::SceneManager::LoadScene("Bootstrap");
        int frames = 0;
        while (Engine::SceneManager::GetActiveScene().Name() != "Level1" && frames++ < 20)
            Engine::Runtime::Tick(1.f / 60.f);
        Engine::Runtime::Tick(1.f / 60.f);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (Engine::SceneManager::GetActiveScene().Name() != "Level1") state.SkipWithError("Level1 did not load");
    }
    Engine::Runtime::Reset();
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
