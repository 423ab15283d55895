#pragma once
// What a headless run did, for its summary: customers spawned, served (paid), missed, and the
// currency they paid, counted from the broker's events and the customers seen each frame.
#include <engine/flow/Disposable.h>

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <unordered_set>

namespace Engine {
class MessageBroker;
}

namespace App {

class RunStatistics {
public:
    void Subscribe(Engine::MessageBroker& broker);
    // Call once per frame: counts customers that were not there before.
    void CountNewCustomers();
    void WriteTo(nlohmann::ordered_json& summary) const;

    long long Spawned() const { return _spawned; }
    long long Served() const { return _served; }
    long long Missed() const { return _missed; }
    long long CurrencyPaid() const { return _currencyPaid; }

private:
    Engine::CompositeDisposable _subscriptions;
    std::unordered_set<uint64_t> _seen; // creation indices never repeat, unlike addresses
    long long _spawned = 0;
    long long _served = 0;
    long long _missed = 0;
    long long _currencyPaid = 0;
};

} // namespace App
