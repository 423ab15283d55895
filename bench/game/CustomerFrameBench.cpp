// A frame of the first level with 1,000, 4,000 and 10,000 customers waiting in the queue, the
// memory each customer takes, and tearing the level down with 4,000 of them. Per customer, a
// frame should cost the same however many there are; teardown should cost a few frames.
#include "BenchLevel.h"

#include <engine/core/Runtime.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {
constexpr float kFrame = 1.f / 60.f;

void BM_Frame_WaitingCustomers(benchmark::State& state) {
    auto count = static_cast<size_t>(state.range(0));
    Bench::BenchLevel level(count);
    level.Start();
    size_t before = Bench::AllocatedBytes();
    level.SpawnWaitingCustomers(count);
    size_t after = Bench::AllocatedBytes();
    for (auto _ : state) Engine::Runtime::Tick(kFrame);
    if (level.LiveCustomers() != count) state.SkipWithError("customers left the queue during the run");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_customer"] = static_cast<double>(after - before) / static_cast<double>(count);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_Frame_WaitingCustomers)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Teardown_WaitingCustomers(benchmark::State& state) {
    auto count = static_cast<size_t>(state.range(0));
    Bench::BenchLevel level(count);
    for (auto _ : state) {
        level.Start();
        level.SpawnWaitingCustomers(count);
        auto start = std::chrono::steady_clock::now();
        Engine::Runtime::Reset();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_Teardown_WaitingCustomers)->Arg(4000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
