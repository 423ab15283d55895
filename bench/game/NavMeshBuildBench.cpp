// Building the first level's navigation mesh, the largest part of a cold start.
#include "BenchLevel.h"

#include <engine/core/Runtime.h>
#include <engine/navigation/NavMesh.h>

#include <benchmark/benchmark.h>

namespace {
void BM_NavMeshBuild_Level1(benchmark::State& state) {
    Bench::BenchLevel level(6);
    level.Start();
    for (auto _ : state)
        if (!Engine::NavMesh::Build()) state.SkipWithError("the build failed");
    Engine::Runtime::Reset();
}
BENCHMARK(BM_NavMeshBuild_Level1)->Unit(benchmark::kMillisecond);
} // namespace
