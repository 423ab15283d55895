// Firing a transition with an entry action: our table-driven machine against Boost.MSM and a
// hand-written switch, and the cost of giving a customer its machine. Built as C++17, the
// newest standard Boost.MSM 1.74 builds with on GCC 12.
#include <engine/flow/StateMachine.h>

#include <benchmark/benchmark.h>
#include <boost/msm/back/state_machine.hpp>
#include <boost/msm/front/state_machine_def.hpp>

#include <stdexcept>

namespace {
// With one trigger permitted in both states, each fire is a valid transition and the error paths
// stay out of the measurement.
enum class S { A, B };
enum class T { Go };

// The entry actions of all the toggle machines count here, so each variant does the same work per
// transition.
struct Owner {
    long long entries = 0;
};

// The lambda fills the table on the first call, and later calls return the same object. The
// actions capture nothing and receive the owner as an argument, which is what lets one table serve
// machines with different owners.
const Engine::StateMachineTable<S, T, Owner>& ToggleTable() {
    static const Engine::StateMachineTable<S, T, Owner> table = [] {
        Engine::StateMachineTable<S, T, Owner> t;
        t.Configure(S::A).Permit(T::Go, S::B).OnEntry([](Owner& o) { ++o.entries; });
        t.Configure(S::B).Permit(T::Go, S::A).OnEntry([](Owner& o) { ++o.entries; });
        return t;
    }();
    return table;
}

void BM_Fire_Ours(benchmark::State& state) {
    Owner owner;
    Engine::StateMachine<S, T, Owner> machine(ToggleTable(), owner, S::A);
    for (auto _ : state) {
        // Passing the trigger through DoNotOptimize in each iteration makes its value unknown to
        // the compiler, which could otherwise work out the transition ahead of time.
        T go = T::Go;
        benchmark::DoNotOptimize(go);
        machine.Fire(go);
    }
    benchmark::DoNotOptimize(owner.entries);
}

// The same machine configured by its owner, with std::function actions.
void BM_Fire_OursSelfConfigured(benchmark::State& state) {
    // The actions capture this object by reference, so it is declared before the machine and
    // outlives it.
    Owner owner;
    Engine::StateMachine<S, T> machine(S::A);
    machine.Configure(S::A).Permit(T::Go, S::B).OnEntry([&owner] { ++owner.entries; });
    machine.Configure(S::B).Permit(T::Go, S::A).OnEntry([&owner] { ++owner.entries; });
    for (auto _ : state) {
        T go = T::Go;
        benchmark::DoNotOptimize(go);
        machine.Fire(go);
    }
    benchmark::DoNotOptimize(owner.entries);
}

namespace msm = boost::msm;
// Boost.MSM picks transitions by the type of the event, so the trigger is an empty struct here
// instead of an enum value.
struct Go {};
// The front end only describes the machine. The back end, MsmToggle, derives from it, which is why
// `owner` can be set on the machine and reached through `m` in the entry actions.
struct ToggleDef : msm::front::state_machine_def<ToggleDef> {
    Owner* owner = nullptr;
    struct A : msm::front::state<> {
        template <class E, class M> void on_entry(const E&, M& m) { ++m.owner->entries; }
    };
    struct B : msm::front::state<> {
        template <class E, class M> void on_entry(const E&, M& m) { ++m.owner->entries; }
    };
    using initial_state = A;
    // A `_row` names source, event and target, with no guard or transition action, so the counting
    // happens in on_entry alone, as in the other variants.
    struct transition_table : boost::mpl::vector<_row<A, Go, B>, _row<B, Go, A>> {};
    // MSM calls this when no row matches the event. It throws the same error as
    // SwitchToggle::Fire.
    template <class M, class E> void no_transition(const E&, M&, int) { throw std::logic_error("no transition"); }
};
using MsmToggle = msm::back::state_machine<ToggleDef>;

void BM_Fire_BoostMsm(benchmark::State& state) {
    Owner owner;
    MsmToggle machine;
    machine.owner = &owner; // before start, which enters A
    // Entering A already runs its entry action, so `entries` ends one above the number of events
    // processed.
    machine.start();
    for (auto _ : state) {
        Go go;
        benchmark::DoNotOptimize(go);
        machine.process_event(go);
    }
    benchmark::DoNotOptimize(owner.entries);
}

// An aggregate initialised as {state, owner}. The owner has no default and is dereferenced on each
// transition, so it must be given.
struct SwitchToggle {
    S state = S::A;
    Owner* owner;
    // From A, Go sets B and makes `entries` 1; the next Go returns to A and makes it 2. An
    // unmatched trigger breaks out of the switch and reaches the throw, leaving the state as it
    // was.
    void Fire(T t) {
        switch (state) {
        case S::A:
            if (t == T::Go) {
                state = S::B;
                ++owner->entries;
                return;
            }
            break;
        case S::B:
            if (t == T::Go) {
                state = S::A;
                ++owner->entries;
                return;
            }
            break;
        }
        throw std::logic_error("no transition");
    }
};

void BM_Fire_HandWrittenSwitch(benchmark::State& state) {
    Owner owner;
    SwitchToggle machine{S::A, &owner};
    for (auto _ : state) {
        T go = T::Go;
        benchmark::DoNotOptimize(go);
        machine.Fire(go);
    }
    benchmark::DoNotOptimize(owner.entries);
}

BENCHMARK(BM_Fire_Ours);
BENCHMARK(BM_Fire_OursSelfConfigured);
BENCHMARK(BM_Fire_BoostMsm);
BENCHMARK(BM_Fire_HandWrittenSwitch);

// The customer's machine: its states, triggers and transitions, with an action per state.
enum class CState { Initial, Spawning, WalkingToQueue, Waiting, WalkingToInteractable, Interacting,
                    JokerInteracting, WalkingToExit, RunningToExit, NotAppointedInteraction, RunAway, Despawning };
enum class CTrigger { Init, Configured, DestinationReached, Appointed, Joker, InteractionCompleted, NotAppointed,
                      VipCashout };

// Calls `configure` once per state with a braced list of exits, 12 states and 14 transitions in
// all. Both build benchmarks go through here, so they set up the same graph. The callback must
// declare its second parameter as an initializer_list, because a template parameter cannot be
// deduced from bare braces.
template <class Configure> void ConfigureCustomer(Configure&& configure) {
    configure(CState::Initial, {{CTrigger::Init, CState::Spawning}});
    configure(CState::Spawning, {{CTrigger::Configured, CState::WalkingToQueue}});
    configure(CState::WalkingToQueue, {{CTrigger::DestinationReached, CState::Waiting}});
    // The one state with several exits: the trigger decides between four destinations.
    configure(CState::Waiting, {{CTrigger::Appointed, CState::WalkingToInteractable},
                                {CTrigger::NotAppointed, CState::NotAppointedInteraction},
                                {CTrigger::Joker, CState::JokerInteracting},
                                {CTrigger::VipCashout, CState::WalkingToExit}});
    configure(CState::WalkingToInteractable, {{CTrigger::DestinationReached, CState::Interacting}});
    configure(CState::Interacting, {{CTrigger::InteractionCompleted, CState::WalkingToExit}});
    // Left on DestinationReached, unlike Interacting and NotAppointedInteraction, which wait for
    // InteractionCompleted.
    configure(CState::JokerInteracting, {{CTrigger::DestinationReached, CState::RunningToExit}});
    configure(CState::WalkingToExit, {{CTrigger::DestinationReached, CState::Despawning}});
    configure(CState::RunningToExit, {{CTrigger::DestinationReached, CState::Despawning}});
    configure(CState::NotAppointedInteraction, {{CTrigger::InteractionCompleted, CState::RunAway}});
    configure(CState::RunAway, {{CTrigger::DestinationReached, CState::Despawning}});
    // The empty list gives no way out, but the state is still configured, so it gets its entry
    // action too.
    configure(CState::Despawning, {});
}

// The inner braces in ConfigureCustomer become these: {Init, Spawning} is one exit, trigger first.
struct Permit {
    CTrigger trigger;
    CState destination;
};

struct CustomerLike {
    long long entries = 0;
};

// Built once like ToggleTable. Since the entry action takes its owner as a parameter, no customer
// is tied to the table.
const Engine::StateMachineTable<CState, CTrigger, CustomerLike>& CustomerTable() {
    static const Engine::StateMachineTable<CState, CTrigger, CustomerLike> table = [] {
        Engine::StateMachineTable<CState, CTrigger, CustomerLike> t;
        ConfigureCustomer([&t](CState s, std::initializer_list<Permit> permits) {
            auto c = t.Configure(s);
            for (const Permit& p : permits) c.Permit(p.trigger, p.destination);
            c.OnEntry([](CustomerLike& o) { ++o.entries; });
        });
        return t;
    }();
    return table;
}

// What each customer pays now: a machine on the shared table.
void BM_BuildCustomerMachine_SharedTable(benchmark::State& state) {
    CustomerLike owner;
    // The first call builds the table, so making it here keeps that cost out of the timed loop.
    CustomerTable();
    for (auto _ : state) {
        // Constructed and destroyed in each iteration, so the time covers both.
        Engine::StateMachine<CState, CTrigger, CustomerLike> machine(CustomerTable(), owner, CState::Initial);
        benchmark::DoNotOptimize(&machine);
    }
}

// What each customer paid before: its own table, configured with closures over itself.
void BM_BuildCustomerMachine_SelfConfigured(benchmark::State& state) {
    CustomerLike owner;
    for (auto _ : state) {
        Engine::StateMachine<CState, CTrigger> machine(CState::Initial);
        // The whole graph is configured anew in each iteration; that repeated work is what this
        // benchmark measures against the shared table.
        ConfigureCustomer([&](CState s, std::initializer_list<Permit> permits) {
            auto c = machine.Configure(s);
            for (const Permit& p : permits) c.Permit(p.trigger, p.destination);
            // Capturing the owner binds the action to one customer, so this configuration could
            // not be shared between customers.
            c.OnEntry([&owner] { ++owner.entries; });
        });
        benchmark::DoNotOptimize(&machine);
    }
}

BENCHMARK(BM_BuildCustomerMachine_SharedTable);
BENCHMARK(BM_BuildCustomerMachine_SelfConfigured);
} // namespace
