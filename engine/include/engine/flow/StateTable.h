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

// Configured state by state; fired from a grid of (state, trigger) cells, each naming the
// destination and the exit and entry actions of that transition in one run of the action list,
// entry-from filters resolved.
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
    };
    // Function-pointer actions are copied into the grid's list; others are pointed at.
    static constexpr bool kCopyActions = std::is_trivially_copyable_v<TAction>;
    using StoredAction = std::conditional_t<kCopyActions, TAction, const TAction*>;
    // The first exit and entry action sit in the cell itself: a firing reaches its action with
    // one load less, and the call's target is known sooner. A cell is a cache line.
    struct alignas(64) Cell {
        int destination = -1; // -1: the trigger is not permitted in this state
        unsigned exits = 0, entries = 0;
        StoredAction firstExit{}, firstEntry{};
        const StoredAction* more = nullptr; // the other exit actions, then the other entry actions
    };

    // A change lays the grid out again at its next use.
    void Touch(TState state) { RowOf(state); }
    void Permit(TState state, TTrigger trigger, TState destination) {
        Row& row = RowOf(state);
        size_t t = TableIndex(trigger);
        if (t >= row.permits.size()) row.permits.resize(t + 1, 0);
        row.permits[t] = static_cast<int>(TableIndex(destination)) + 1;
    }
    void AddEntry(TState state, bool anyTrigger, TTrigger from, TAction action) {
        RowOf(state).entry.push_back({anyTrigger, from, std::move(action)});
    }
    void AddExit(TState state, TAction action) { RowOf(state).exit.push_back(std::move(action)); }

    // The laid-out cells, as a machine keeps them: valid while the table does not change.
    struct Grid {
        const Cell* cells = nullptr;
        size_t states = 0;
        unsigned shift = 0;
        // Null when the state does not permit the trigger.
        const Cell* CellFor(TState state, TTrigger trigger) const {
            auto s = static_cast<size_t>(state), t = static_cast<size_t>(trigger);
            if (s >= states || t >= (size_t{1} << shift)) return nullptr;
            const Cell& cell = cells[(s << shift) | t];
            return cell.destination < 0 ? nullptr : &cell;
        }
    };
    Grid Cells() const {
        if (_stale) LayOut();
        return {_cells.data(), _states, _shift};
    }
    const Cell* CellFor(TState state, TTrigger trigger) const { return Cells().CellFor(state, trigger); }

    static const TAction& Run(const StoredAction& a) {
        if constexpr (kCopyActions) return a;
        else return *a;
    }

private:
    Row& RowOf(TState state) {
        size_t s = TableIndex(state);
        if (s >= _rows.size()) _rows.resize(s + 1);
        if (!_rows[s]) _rows[s] = std::make_unique<Row>(Row{state, {}, {}, {}});
        _stale = true;
        return *_rows[s];
    }

    // A row of cells per state, as many as a power of two above the triggers, so that a cell is
    // found with a shift.
    void LayOut() const {
        _states = _rows.size();
        size_t triggers = 0;
        for (const auto& row : _rows)
            if (row && row->permits.size() > triggers) triggers = row->permits.size();
        for (_shift = 0; (size_t{1} << _shift) < triggers; ++_shift) {
        }
        _cells.assign(_states << _shift, Cell{});
        _actions.clear();
        std::vector<size_t> firsts(_cells.size(), 0);
        for (size_t s = 0; s < _states; ++s)
            if (_rows[s])
                for (size_t t = 0; t < _rows[s]->permits.size(); ++t)
                    if (_rows[s]->permits[t] != 0) {
                        firsts[(s << _shift) | t] = _actions.size();
                        _cells[(s << _shift) | t] = LayOutCell(*_rows[s], t);
                    }
        // The list is complete: cells may point into it now.
        for (size_t i = 0; i < _cells.size(); ++i)
            if (_cells[i].destination >= 0) _cells[i].more = _actions.data() + firsts[i];
        _stale = false;
    }
    Cell LayOutCell(const Row& row, size_t trigger) const {
        Cell cell;
        cell.destination = row.permits[trigger] - 1;
        std::vector<const TAction*> exits, entries;
        for (const TAction& a : row.exit) exits.push_back(&a);
        auto d = static_cast<size_t>(cell.destination);
        if (d < _rows.size() && _rows[d])
            for (const Entry& e : _rows[d]->entry)
                if (e.anyTrigger || static_cast<size_t>(e.from) == trigger) entries.push_back(&e.action);
        cell.exits = static_cast<unsigned>(exits.size());
        cell.entries = static_cast<unsigned>(entries.size());
        if (!exits.empty()) cell.firstExit = Stored(*exits[0]);
        if (!entries.empty()) cell.firstEntry = Stored(*entries[0]);
        for (size_t i = 1; i < exits.size(); ++i) _actions.push_back(Stored(*exits[i]));
        for (size_t i = 1; i < entries.size(); ++i) _actions.push_back(Stored(*entries[i]));
        return cell;
    }
    static StoredAction Stored(const TAction& a) {
        if constexpr (kCopyActions) return a;
        else return &a;
    }

    std::vector<std::unique_ptr<Row>> _rows; // by state value
    // The grid, laid out from the rows at the first use after a change.
    mutable bool _stale = false;
    mutable size_t _states = 0;
    mutable unsigned _shift = 0;
    mutable std::vector<Cell> _cells;
    mutable std::vector<StoredAction> _actions;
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
        // Whatever escapes, the machine can fire again.
        struct Guard {
            QueuedFiring& firing;
            ~Guard() { firing.Settle(); }
        } guard{*this};
        process(trigger);
        if (!_queue.empty()) RunQueued(process);
    }

    // One transition of the table from the current state: exit actions, the new state, entry
    // actions; run(action, transition) calls one action.
    template <class Table, class Run, class Unhandled>
    void Process(const typename Table::Grid& grid, TTrigger trigger, Run&& run, Unhandled&& unhandled) {
        const auto* cell = grid.CellFor(_state, trigger);
        if (!cell) return unhandled(_state, trigger);
        StateTransition<TState, TTrigger> t{_state, static_cast<TState>(cell->destination), trigger};
        const auto* more = cell->more;
        if (cell->exits > 0) run(Table::Run(cell->firstExit), t);
        for (unsigned i = 1; i < cell->exits; ++i) run(Table::Run(*more++), t);
        _state = t.destination;
        if (cell->entries > 0) run(Table::Run(cell->firstEntry), t);
        for (unsigned i = 1; i < cell->entries; ++i) run(Table::Run(*more++), t);
    }

    bool Firing() const { return _firing; }

    [[noreturn]] static void ThrowUnhandled() {
        throw InvalidOperationException("No valid transition is permitted from the current state for this trigger");
    }

private:
    template <class Process> void RunQueued(Process& process) {
        while (_head < _queue.size()) process(_queue[_head++]);
    }
    void Settle() {
        if (!_queue.empty()) {
            _queue.clear();
            _head = 0;
        }
        _firing = false;
    }

    TState _state;
    bool _firing = false;
    size_t _head = 0;
    std::vector<TTrigger> _queue; // empty, and unallocated, unless a fire came during a fire
};

} // namespace detail
} // namespace Engine
