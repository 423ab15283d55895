#pragma once
// Finite-state machines with queued firing: a trigger fired while a transition runs (from an
// exit or entry action, or anything they call) is carried out after that transition and all of
// its entry actions. The state changes before entry actions run; exit actions run first.
//
// StateMachine<S, T> is configured by its owner and holds its own table. StateMachine<S, T,
// Owner> runs a StateMachineTable built once for every owner of its kind: the instance holds
// only its state, and actions are plain functions handed the owner.
#include "engine/flow/StateTable.h"

#include <functional>

namespace Engine {

// Built once and shared: every action gets the owner of the machine it runs for.
template <class TState, class TTrigger, class TOwner> class StateMachineTable {
public:
    using Transition = StateTransition<TState, TTrigger>;
    struct Action {
        void (*plain)(TOwner&) = nullptr;
        void (*withTransition)(TOwner&, const Transition&) = nullptr;
        void operator()(TOwner& owner, const Transition& t) const { plain ? plain(owner) : withTransition(owner, t); }
    };
    using Table = detail::StateTable<TState, TTrigger, Action>;

    class StateConfiguration {
    public:
        StateConfiguration& Permit(TTrigger trigger, TState destination) {
            _table->Permit(_state, trigger, destination);
            return *this;
        }
        StateConfiguration& PermitReentry(TTrigger trigger) { return Permit(trigger, _state); }
        StateConfiguration& OnEntry(void (*action)(TOwner&)) { return AddEntry(true, TTrigger{}, {action, nullptr}); }
        StateConfiguration& OnEntry(void (*action)(TOwner&, const Transition&)) {
            return AddEntry(true, TTrigger{}, {nullptr, action});
        }
        StateConfiguration& OnEntryFrom(TTrigger trigger, void (*action)(TOwner&)) {
            return AddEntry(false, trigger, {action, nullptr});
        }
        StateConfiguration& OnExit(void (*action)(TOwner&)) {
            _table->AddExit(_state, {action, nullptr});
            return *this;
        }
        StateConfiguration& OnExit(void (*action)(TOwner&, const Transition&)) {
            _table->AddExit(_state, {nullptr, action});
            return *this;
        }

    private:
        friend class StateMachineTable;
        StateConfiguration(Table& table, TState state) : _table(&table), _state(state) {}
        StateConfiguration& AddEntry(bool any, TTrigger from, Action action) {
            _table->AddEntry(_state, any, from, action);
            return *this;
        }
        Table* _table;
        TState _state;
    };

    // Every state is configured before the first machine is made on the table: machines keep
    // its cells. A change after that throws InvalidOperationException.
    StateConfiguration Configure(TState state) {
        if (_inUse)
            throw InvalidOperationException("A state machine table cannot change once machines run on it");
        _table.Touch(state);
        return StateConfiguration(_table, state);
    }
    // Without a handler a trigger the state does not permit throws InvalidOperationException.
    void OnUnhandledTrigger(void (*handler)(TOwner&, TState, TTrigger)) { _unhandled = handler; }

    // For the machines made on it.
    typename Table::Grid Use() const {
        _inUse = true;
        return _table.Cells();
    }
    void Unhandled(TOwner& owner, TState state, TTrigger trigger) const {
        if (!_unhandled) detail::QueuedFiring<TState, TTrigger>::ThrowUnhandled();
        _unhandled(owner, state, trigger);
    }

private:
    Table _table;
    void (*_unhandled)(TOwner&, TState, TTrigger) = nullptr;
    mutable bool _inUse = false;
};

template <class TState, class TTrigger, class TOwner = void> class StateMachine {
public:
    using Table = StateMachineTable<TState, TTrigger, TOwner>;
    using Transition = StateTransition<TState, TTrigger>;

    // The table must outlive the machine (a function-local static does).
    StateMachine(const Table& table, TOwner& owner, TState initial)
        : _table(&table), _grid(table.Use()), _owner(&owner), _firing(initial) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    TState State() const { return _firing.State(); }
    bool CanFire(TTrigger trigger) const { return _grid.CellFor(_firing.State(), trigger) != nullptr; }

    void Fire(TTrigger trigger) {
        _firing.Fire(trigger, [this](TTrigger t) {
            _firing.template Process<typename Table::Table>(
                _grid, t, [this](const typename Table::Action& a, const Transition& tr) { a(*_owner, tr); },
                [this](TState s, TTrigger u) { _table->Unhandled(*_owner, s, u); });
        });
    }

private:
    const Table* _table;
    typename Table::Table::Grid _grid;
    TOwner* _owner;
    detail::QueuedFiring<TState, TTrigger> _firing;
};

// A machine that its owner configures for itself, with any callable as action.
template <class TState, class TTrigger> class StateMachine<TState, TTrigger, void> {
public:
    using Transition = StateTransition<TState, TTrigger>;
    using Action = std::function<void(const Transition&)>;
    using Table = detail::StateTable<TState, TTrigger, Action>;

    class StateConfiguration {
    public:
        StateConfiguration& Permit(TTrigger trigger, TState destination) {
            Rows().Permit(_state, trigger, destination);
            return *this;
        }
        // Re-enters the same state: exit and entry actions run again.
        StateConfiguration& PermitReentry(TTrigger trigger) { return Permit(trigger, _state); }
        StateConfiguration& OnEntry(std::function<void()> action) {
            Rows().AddEntry(_state, true, TTrigger{}, Plain(std::move(action)));
            return *this;
        }
        StateConfiguration& OnEntry(Action action) {
            Rows().AddEntry(_state, true, TTrigger{}, std::move(action));
            return *this;
        }
        // Runs only when the state is entered through this trigger.
        StateConfiguration& OnEntryFrom(TTrigger trigger, std::function<void()> action) {
            Rows().AddEntry(_state, false, trigger, Plain(std::move(action)));
            return *this;
        }
        StateConfiguration& OnExit(std::function<void()> action) {
            Rows().AddExit(_state, Plain(std::move(action)));
            return *this;
        }
        StateConfiguration& OnExit(Action action) {
            Rows().AddExit(_state, std::move(action));
            return *this;
        }

    private:
        friend class StateMachine;
        StateConfiguration(StateMachine& machine, TState state) : _machine(&machine), _state(state) {}
        static Action Plain(std::function<void()> action) {
            return [a = std::move(action)](const Transition&) { a(); };
        }
        // The actions being run must stay where they are.
        typename StateMachine::Table& Rows() {
            if (_machine->_firing.Firing())
                throw InvalidOperationException("A state machine cannot be configured while it fires");
            return _machine->_table;
        }
        StateMachine* _machine;
        TState _state;
    };

    explicit StateMachine(TState initial) : _firing(initial) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Chained calls add to the state's configuration; configuring it again adds more.
    StateConfiguration Configure(TState state) {
        StateConfiguration configuration(*this, state);
        configuration.Rows().Touch(state);
        return configuration;
    }

    TState State() const { return _firing.State(); }
    bool CanFire(TTrigger trigger) const { return _table.CellFor(_firing.State(), trigger) != nullptr; }

    // Called with the state and trigger of a trigger that the state does not permit.
    // Without a handler such a trigger throws InvalidOperationException.
    void OnUnhandledTrigger(std::function<void(TState, TTrigger)> handler) { _unhandled = std::move(handler); }

    void Fire(TTrigger trigger) {
        _firing.Fire(trigger, [this](TTrigger t) {
            _firing.template Process<Table>(
                _table.Cells(), t, [](const Action& a, const Transition& tr) { a(tr); },
                [this](TState s, TTrigger u) {
                    if (!_unhandled) detail::QueuedFiring<TState, TTrigger>::ThrowUnhandled();
                    _unhandled(s, u);
                });
        });
    }

private:
    Table _table;
    std::function<void(TState, TTrigger)> _unhandled;
    detail::QueuedFiring<TState, TTrigger> _firing;
};

} // namespace Engine
