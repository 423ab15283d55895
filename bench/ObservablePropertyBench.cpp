// Cost of an observable property write as listeners are added: the typed path should stay free
// of allocations; only untyped listeners pay for the std::any copy.
#include "Model/Observable/ObservableProperty.h"

#include <benchmark/benchmark.h>

#include <any>

using Model::Observable::HandlerKey;
using Model::Observable::ObservableProperty;

namespace {
int tag;

void BM_WriteTypedListeners(benchmark::State& state) {
    ObservableProperty<int> p;
    int sink = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        p.OnValueChanged().Add(&sink, HandlerKey::Of(&tag), [&sink](const int& v) { sink += v; });
    int v = 0;
    for (auto _ : state) {
        p.Value(++v);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_WriteTypedListeners)->Arg(0)->Arg(1)->Arg(8);

void BM_WriteWithUntypedListener(benchmark::State& state) {
    ObservableProperty<int> p;
    int sink = 0;
    p.OnObjectValueChanged().Add(&sink, HandlerKey::Of(&tag),
                                 [&sink](const std::any& v) { sink += std::any_cast<int>(v); });
    int v = 0;
    for (auto _ : state) {
        p.Value(++v);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_WriteWithUntypedListener);
} // namespace
