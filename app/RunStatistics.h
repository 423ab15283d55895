#pragma once
// What a headless run did, for its summary: customers spawned, served (paid), missed, and the
// currency they paid, counted from the game's events alone (nothing is looked up per frame).
#include <engine/flow/Disposable.h>

#include <nlohmann/json_fwd.hpp>

namespace Engine {
class MessageBroker;
}

namespace App {

class RunStatistics {
public:
    void Subscribe(Engine::MessageBroker& broker);
    void WriteTo(nlohmann::ordered_json& summary) const;

    long long Spawned() const { return _spawned; }
    long long Served() const { return _served; }
    long long Missed() const { return _missed; }
    long long CurrencyPaid() const { return _currencyPaid; }

private:
    Engine::CompositeDisposable _subscriptions;
    long long _spawned = 0;
    long long _served = 0;
    long long _missed = 0;
    long long _currencyPaid = 0;
};

} // namespace App
