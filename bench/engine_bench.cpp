// The frame loop over plain objects: one that updates and one that waits in a routine each.
#include <benchmark/benchmark.h>
#include <engine/flow/Routine.h>
#include <engine/core/Runtime.h>

namespace {
class Spinner : public Engine::Component {
public:
    float angle = 0.f;

protected:
    void Update() override { angle += 1.f; }
};

class Waiter : public Engine::Component {
public:
    Engine::Routine Loop() {
        for (;;) co_await Engine::NextFrame{};
    }

protected:
    void Start() override { StartRoutine(Loop()); }
};

void BM_TickObjects(benchmark::State& state) {
    Engine::Runtime::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = Engine::GameObject::Create("o");
        go->AddComponent<Spinner>();
        go->AddComponent<Waiter>();
    }
    for (auto _ : state) Engine::Runtime::Tick(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Runtime::Reset();
}
BENCHMARK(BM_TickObjects)->Arg(100)->Arg(1000);

} // namespace
