#pragma once
// What a headless run did, for its summary: customers spawned, served (paid), missed, and the
// currency they paid; the slots, boosts and gates bought, the levels entered, the game seconds
// from entering a level to buying its gate, and the balance and purchases the run began with. All
// of it comes from the broker's events (nothing is looked up per frame; a level's save is read
// once, as it is entered).
#include <engine/flow/Disposable.h>

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class MessageBroker;
}

namespace App {

class RunStatistics {
public:
    RunStatistics() = default;
    // The broker may outlive the statistics.
    ~RunStatistics() { _subscriptions.Dispose(); }
    RunStatistics(const RunStatistics&) = delete;
    RunStatistics& operator=(const RunStatistics&) = delete;

    void Subscribe(Engine::MessageBroker& broker);
    void WriteTo(nlohmann::ordered_json& summary) const;

    long long Spawned() const { return _spawned; }
    long long Served() const { return _served; }
    long long Missed() const { return _missed; }
    long long CurrencyPaid() const { return _currencyPaid; }

private:
    // The first level entered, as its save had it then.
    struct Start {
        std::string scene;
        int32_t balance = 0;
        std::vector<int32_t> purchasedSlots;
    };

    void OnLevelLoaded(const std::string& sceneName);
    void OnGateBought();

    Engine::CompositeDisposable _subscriptions;
    long long _spawned = 0;
    long long _served = 0;
    long long _missed = 0;
    long long _currencyPaid = 0;
    long long _slotsPurchased = 0;
    long long _boostersActivated = 0;
    long long _gatesBought = 0;
    std::vector<std::string> _levelsPlayed;
    // Game time as the level being played was entered, and each finished level's seconds.
    double _levelEnteredAt = 0.0;
    std::vector<double> _levelSeconds;
    // The active level's balance: read as it is entered, then followed through its changes.
    int32_t _balance = 0;
    std::optional<Start> _start;
};

} // namespace App
