// Frame-loop and broker costs that every level pays each frame.
#include <benchmark/benchmark.h>
#include <engine/flow/MessageBroker.h>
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

struct Ping {
    int value;
};

void BM_PublishToSubscribers(benchmark::State& state) {
    Engine::MessageBroker broker;
    std::vector<Engine::DisposablePtr> subs;
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        subs.push_back(broker.Receive<Ping>().Subscribe([&sum](const Ping& p) { sum += p.value; }));
    for (auto _ : state) broker.Publish(Ping{1});
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PublishToSubscribers)->Arg(1)->Arg(50);
} // namespace
