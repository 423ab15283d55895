#pragma once
// The transitions and actions of a state machine, state by state, looked up by the values of
// the state and trigger enums (small, non-negative); and the queued firing that both kinds of
// machine share. Plain C++17, so that benchmarks built as C++17 can use it too.
#include "engine/core/Exceptions.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

template <class TState, class TTrigger> struct StateTransition {
    TState source;
    TState destination;
    TTrigger trigger;
};

namespace detail {

// Enum values index the table; one beyond this is a mistake, not a state.
constexpr long long kMaxStateValue = 4096;

template <class E> size_t TableIndex(E value) {
    static_assert(std::is_enum_v<E> || std::is_integral_v<E>, "states and triggers are enums");
    auto i = static_cast<long long>(value);
    if (i < 0 || i >= kMaxStateValue)
        throw ArgumentException("State machine: state or trigger value " + std::to_string(i) + " is out of range");
    return static_cast<size_t>(i);
}

template <class TState, class TTrigger, class TAction> class StateTable {
public:
    struct Entry {
        bool anyTrigger;
        TTrigger from;
        TAction action;
    };
    struct Row {
        TState state;
        std::vector<int> permits; // by trigger: destination value + 1, or 0
        std::vector<Entry> entry;
        std::vector<TAction> exit;

        void Permit(TTrigger trigger, TState destination) {
            size_t t = TableIndex(trigger);
            if (t >= permits.size()) permits.resize(t + 1, 0);
            permits[t] = static_cast<int>(TableIndex(destination)) + 1;
        }
        // 0 when the trigger is not permitted here.
        int Destination(TTrigger trigger) const {
            auto t = static_cast<size_t>(trigger);
            return t < permits.size() ? permits[t] : 0;
        }
    };

    Row& RowOf(TState state) {
        size_t s = TableIndex(state);
        if (s >= _rows.size()) _rows.resize(s + 1);
        // Rows stay where they are while actions run, even if one configures another state.
        if (!_rows[s]) _rows[s] = std::make_unique<Row>(Row{state, {}, {}, {}});
        return *_rows[s];
    }
    const Row* Find(TState state) const {
        auto s = static_cast<size_t>(state);
        return s < _rows.size() ? _rows[s].get() : nullptr;
    }
    bool CanFire(TState state, TTrigger trigger) const {
        const Row* row = Find(state);
        return row && row->Destination(trigger) != 0;
    }

private:
    std::vector<std::unique_ptr<Row>> _rows; // by state value
};

// A trigger fired while a transition runs waits until that transition and its entry actions
// are done; the state changes before entry actions run, exit actions run first.
template <class TState, class TTrigger> class QueuedFiring {
public:
    explicit QueuedFiring(TState initial) : _state(initial) {}

    TState State() const { return _state; }

    // process(trigger) carries one trigger out.
    template <class Process> void Fire(TTrigger trigger, Process&& process) {
        if (_firing) {
            _queue.push_back(trigger);
            return;
        }
        _firing = true;
        try {
            process(trigger);
            while (_head < _queue.size()) process(_queue[_head++]);
        } catch (...) {
            Settle();
            throw;
        }
        Settle();
    }

    // One transition of the table from the current state: exit actions, the new state, entry
    // actions; run(action, transition) calls one action.
    template <class Table, class Run, class Unhandled>
    void Process(const Table& table, TTrigger trigger, Run&& run, Unhandled&& unhandled) {
        const auto* row = table.Find(_state);
        int destination = row ? row->Destination(trigger) : 0;
        if (destination == 0) return unhandled(_state, trigger);
        StateTransition<TState, TTrigger> t{_state, static_cast<TState>(destination - 1), trigger};
        for (const auto& exit : row->exit) run(exit, t);
        _state = t.destination;
        if (const auto* entered = table.Find(_state))
            for (const auto& entry : entered->entry)
                if (entry.anyTrigger || entry.from == trigger) run(entry.action, t);
    }

    [[noreturn]] static void ThrowUnhandled() {
        throw InvalidOperationException("No valid transition is permitted from the current state for this trigger");
    }

private:
    void Settle() {
        _queue.clear();
        _head = 0;
        _firing = false;
    }

    TState _state;
    bool _firing = false;
    size_t _head = 0;
    std::vector<TTrigger> _queue; // empty, and unallocated, unless a fire came during a fire
};

} // namespace detail
} // namespace Engine
