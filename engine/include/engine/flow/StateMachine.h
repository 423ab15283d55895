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
            _row->Permit(trigger, destination);
            return *this;
        }
        StateConfiguration& PermitReentry(TTrigger trigger) { return Permit(trigger, _row->state); }
        StateConfiguration& OnEntry(void (*action)(TOwner&)) { return AddEntry(true, TTrigger{}, {action, nullptr}); }
        StateConfiguration& OnEntry(void (*action)(TOwner&, const Transition&)) {
            return AddEntry(true, TTrigger{}, {nullptr, action});
        }
        StateConfiguration& OnEntryFrom(TTrigger trigger, void (*action)(TOwner&)) {
            return AddEntry(false, trigger, {action, nullptr});
        }
        StateConfiguration& OnExit(void (*action)(TOwner&)) {
            _row->exit.push_back({action, nullptr});
            return *this;
        }
        StateConfiguration& OnExit(void (*action)(TOwner&, const Transition&)) {
            _row->exit.push_back({nullptr, action});
            return *this;
        }

    private:
        friend class StateMachineTable;
        explicit StateConfiguration(typename Table::Row& row) : _row(&row) {}
        StateConfiguration& AddEntry(bool any, TTrigger from, Action action) {
            _row->entry.push_back({any, from, action});
            return *this;
        }
        typename Table::Row* _row;
    };

    StateConfiguration Configure(TState state) { return StateConfiguration(_table.RowOf(state)); }
    // Without a handler a trigger the state does not permit throws InvalidOperationException.
    void OnUnhandledTrigger(void (*handler)(TOwner&, TState, TTrigger)) { _unhandled = handler; }

    const Table& Rows() const { return _table; }
    void Unhandled(TOwner& owner, TState state, TTrigger trigger) const {
        if (!_unhandled) detail::QueuedFiring<TState, TTrigger>::ThrowUnhandled();
        _unhandled(owner, state, trigger);
    }

private:
    Table _table;
    void (*_unhandled)(TOwner&, TState, TTrigger) = nullptr;
};

template <class TState, class TTrigger, class TOwner = void> class StateMachine {
public:
    using Table = StateMachineTable<TState, TTrigger, TOwner>;
    using Transition = StateTransition<TState, TTrigger>;

    // The table must outlive the machine (a function-local static does).
    StateMachine(const Table& table, TOwner& owner, TState initial)
        : _table(&table), _owner(&owner), _firing(initial) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    TState State() const { return _firing.State(); }
    bool CanFire(TTrigger trigger) const { return _table->Rows().CanFire(_firing.State(), trigger); }

    void Fire(TTrigger trigger) {
        _firing.Fire(trigger, [this](TTrigger t) {
            _firing.Process(
                _table->Rows(), t, [this](const typename Table::Action& a, const Transition& tr) { a(*_owner, tr); },
                [this](TState s, TTrigger u) { _table->Unhandled(*_owner, s, u); });
        });
    }

private:
    const Table* _table;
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
            _row->Permit(trigger, destination);
            return *this;
        }
        // Re-enters the same state: exit and entry actions run again.
        StateConfiguration& PermitReentry(TTrigger trigger) { return Permit(trigger, _row->state); }
        StateConfiguration& OnEntry(std::function<void()> action) {
            _row->entry.push_back({true, TTrigger{}, Plain(std::move(action))});
            return *this;
        }
        StateConfiguration& OnEntry(Action action) {
            _row->entry.push_back({true, TTrigger{}, std::move(action)});
            return *this;
        }
        // Runs only when the state is entered through this trigger.
        StateConfiguration& OnEntryFrom(TTrigger trigger, std::function<void()> action) {
            _row->entry.push_back({false, trigger, Plain(std::move(action))});
            return *this;
        }
        StateConfiguration& OnExit(std::function<void()> action) {
            _row->exit.push_back(Plain(std::move(action)));
            return *this;
        }
        StateConfiguration& OnExit(Action action) {
            _row->exit.push_back(std::move(action));
            return *this;
        }

    private:
        friend class StateMachine;
        explicit StateConfiguration(typename Table::Row& row) : _row(&row) {}
        static Action Plain(std::function<void()> action) {
            return [a = std::move(action)](const Transition&) { a(); };
        }
        typename Table::Row* _row;
    };

    explicit StateMachine(TState initial) : _firing(initial) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Chained calls add to the state's configuration; configuring it again adds more.
    StateConfiguration Configure(TState state) { return StateConfiguration(_table.RowOf(state)); }

    TState State() const { return _firing.State(); }
    bool CanFire(TTrigger trigger) const { return _table.CanFire(_firing.State(), trigger); }

    // Called with the state and trigger of a trigger that the state does not permit.
    // Without a handler such a trigger throws InvalidOperationException.
    void OnUnhandledTrigger(std::function<void(TState, TTrigger)> handler) { _unhandled = std::move(handler); }

    void Fire(TTrigger trigger) {
        _firing.Fire(trigger, [this](TTrigger t) {
            _firing.Process(
                _table, t, [](const Action& a, const Transition& tr) { a(tr); },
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
