#pragma once
// A finite-state machine with queued firing: a trigger fired while a transition runs (from an
// exit or entry action, or anything they call) is carried out after that transition and all of
// its entry actions. The state changes before entry actions run; exit actions run first.
#include "engine/core/Exceptions.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Engine {

template <class TState, class TTrigger> class StateMachine {
public:
    struct Transition {
        TState source;
        TState destination;
        TTrigger trigger;
    };

    class StateConfiguration {
    public:
        StateConfiguration& Permit(TTrigger trigger, TState destination) {
            _permits[trigger] = destination;
            return *this;
        }
        // Re-enters the same state: exit and entry actions run again.
        StateConfiguration& PermitReentry(TTrigger trigger) { return Permit(trigger, _state); }
        StateConfiguration& OnEntry(std::function<void()> action) {
            _entry.push_back({std::nullopt, [a = std::move(action)](const Transition&) { a(); }});
            return *this;
        }
        StateConfiguration& OnEntry(std::function<void(const Transition&)> action) {
            _entry.push_back({std::nullopt, std::move(action)});
            return *this;
        }
        // Runs only when the state is entered through this trigger.
        StateConfiguration& OnEntryFrom(TTrigger trigger, std::function<void()> action) {
            _entry.push_back({trigger, [a = std::move(action)](const Transition&) { a(); }});
            return *this;
        }
        StateConfiguration& OnExit(std::function<void()> action) {
            _exit.push_back([a = std::move(action)](const Transition&) { a(); });
            return *this;
        }
        StateConfiguration& OnExit(std::function<void(const Transition&)> action) {
            _exit.push_back(std::move(action));
            return *this;
        }

    private:
        friend class StateMachine;
        struct Entry {
            std::optional<TTrigger> from;
            std::function<void(const Transition&)> action;
        };
        explicit StateConfiguration(TState state) : _state(state) {}
        TState _state;
        std::map<TTrigger, TState> _permits;
        std::vector<Entry> _entry;
        std::vector<std::function<void(const Transition&)>> _exit;
    };

    explicit StateMachine(TState initial) : _state(initial) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    StateConfiguration& Configure(TState state) {
        auto it = _configs.find(state);
        if (it == _configs.end()) it = _configs.emplace(state, StateConfiguration(state)).first;
        return it->second;
    }

    TState State() const { return _state; }

    bool CanFire(TTrigger trigger) const {
        auto it = _configs.find(_state);
        return it != _configs.end() && it->second._permits.count(trigger) > 0;
    }

    // Called with the state and trigger of a trigger that the state does not permit.
    // Without a handler such a trigger throws InvalidOperationException.
    void OnUnhandledTrigger(std::function<void(TState, TTrigger)> handler) { _unhandled = std::move(handler); }

    void Fire(TTrigger trigger) {
        _queue.push_back(trigger);
        if (_firing) return;
        _firing = true;
        try {
            while (!_queue.empty()) {
                TTrigger next = _queue.front();
                _queue.pop_front();
                Process(next);
            }
        } catch (...) {
            _queue.clear();
            _firing = false;
            throw;
        }
        _firing = false;
    }

private:
    void Process(TTrigger trigger) {
        auto it = _configs.find(_state);
        if (it == _configs.end() || !it->second._permits.count(trigger)) {
            if (_unhandled) return _unhandled(_state, trigger);
            throw InvalidOperationException("No valid transition is permitted from the current state for this trigger");
        }
        Transition t{_state, it->second._permits.at(trigger), trigger};
        for (auto& exit : it->second._exit) exit(t);
        _state = t.destination;
        auto dest = _configs.find(_state);
        if (dest == _configs.end()) return;
        for (auto& entry : dest->second._entry)
            if (!entry.from || *entry.from == trigger) entry.action(t);
    }

    TState _state;
    std::map<TState, StateConfiguration> _configs;
    std::function<void(TState, TTrigger)> _unhandled;
    std::deque<TTrigger> _queue;
    bool _firing = false;
};

} // namespace Engine
