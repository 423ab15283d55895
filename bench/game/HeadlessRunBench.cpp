// The game as `comfort-station --headless --seconds 3600 --seed 1` runs it, with and without
// --summary (whose statistics come from events alone), and the cold start to the first level's
// first frame.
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
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

void BM_HeadlessHour(benchmark::State& state) {
    Bench::BenchLevel level(6);
    App::RunnerOptions options;
    options.headless = true;
    options.seconds = 3600;
    options.seed = 1;
    options.summary = state.range(0) != 0;
    options.dataDir = level.Data();
    options.contentDir = CS_CONTENT_DIR;
    std::ostringstream summary;
    for (auto _ : state) {
        summary.str({});
        auto* previous = std::cout.rdbuf(summary.rdbuf());
        int code = App::Run(options, "comfort-station");
        std::cout.rdbuf(previous);
        if (code != 0) state.SkipWithError("the run failed");
    }
    if (!options.summary) return;
    // Every repetition plays the same seed, so every summary must be the first one word for word.
    static const std::string first = summary.str();
    if (first.find("\"customersSpawned\"") == std::string::npos) state.SkipWithError("the run wrote no summary");
    if (summary.str() != first) state.SkipWithError("the summary changed between runs of the same seed");
}
// One run is short and the machine is shared: more repetitions than the other benchmarks.
BENCHMARK(BM_HeadlessHour)->ArgName("summary")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);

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
