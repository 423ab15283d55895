// Delivering one message to 1 and 10 handlers: our broker against the signal libraries a C++
// developer would otherwise pick, and against the floor of a plain loop over std::function.
// Every handler does the same work; the names say who delivers.
#include <engine/flow/MessageBroker.h>

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>
#include <sigc++/sigc++.h>

#include <functional>
#include <vector>

namespace {
// One integer, handed to each handler by const reference, so delivery dominates the cost rather
// than the payload.
struct Ping {
    long long value;
};

// The handler every peer calls.
struct Counter {
    // Shared by all handlers of a run: with 10 of them, one Ping{1} adds 10.
    long long sum = 0;
    void operator()(const Ping& p) { sum += p.value; }
};

// Runs after the timed loop. Marking the sum as used keeps the compiler from dropping the
// handlers' additions. Items are handler calls, not messages: 1000 iterations with 10 handlers
// count as 10000.
void Finish(benchmark::State& state, const Counter& c) {
    benchmark::DoNotOptimize(c.sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Broker_Ours(benchmark::State& state) {
    Engine::MessageBroker broker;
    Counter c;
    // Declared after `c`, which the handlers capture by reference, so the subscriptions are
    // destroyed before it.
    std::vector<Engine::DisposablePtr> subs;
    for (int i = 0; i < state.range(0); ++i) subs.push_back(broker.Receive<Ping>().Subscribe([&c](const Ping& p) { c(p); }));
    for (auto _ : state) broker.Publish(Ping{1});
    Finish(state, c);
}

void BM_Broker_StdFunctionLoop(benchmark::State& state) {
    Counter c;
    std::vector<std::function<void(const Ping&)>> handlers;
    for (int i = 0; i < state.range(0); ++i) handlers.emplace_back([&c](const Ping& p) { c(p); });
    for (auto _ : state) {
        // Built once per iteration, so all handlers get the same object, as with one published
        // message.
        Ping p{1};
        for (auto& h : handlers) h(p);
    }
    Finish(state, c);
}

template <class Signal> void RunSignals2(benchmark::State& state) {
    Signal signal;
    Counter c;
    // A scoped_connection disconnects its handler when destroyed, so the vector has to live
    // through the timed loop.
    std::vector<boost::signals2::scoped_connection> connections;
    for (int i = 0; i < state.range(0); ++i) connections.emplace_back(signal.connect([&c](const Ping& p) { c(p); }));
    for (auto _ : state) signal(Ping{1});
    Finish(state, c);
}

void BM_Broker_Signals2(benchmark::State& state) { RunSignals2<boost::signals2::signal<void(const Ping&)>>(state); }

// The dummy mutex locks nothing, so the gap to BM_Broker_Signals2 is the price of locking. Such a
// signal must stay on one thread.
void BM_Broker_Signals2DummyMutex(benchmark::State& state) {
    using Signal = boost::signals2::signal_type<void(const Ping&),
                                                boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;
    RunSignals2<Signal>(state);
}

void BM_Broker_Sigcpp3(benchmark::State& state) {
    sigc::signal<void(const Ping&)> signal;
    Counter c;
    std::vector<sigc::connection> connections;
    for (int i = 0; i < state.range(0); ++i) connections.emplace_back(signal.connect([&c](const Ping& p) { c(p); }));
    for (auto _ : state) signal.emit(Ping{1});
    // Destroying a sigc::connection does not disconnect it, so this is done by hand, outside the
    // timed loop.
    for (auto& connection : connections) connection.disconnect();
    Finish(state, c);
}

// The argument is the number of handlers, read back as state.range(0).
BENCHMARK(BM_Broker_Ours)->Arg(1)->Arg(10);
BENCHMARK(BM_Broker_StdFunctionLoop)->Arg(1)->Arg(10);
BENCHMARK(BM_Broker_Signals2)->Arg(1)->Arg(10);
BENCHMARK(BM_Broker_Signals2DummyMutex)->Arg(1)->Arg(10);
BENCHMARK(BM_Broker_Sigcpp3)->Arg(1)->Arg(10);
} // namespace
