/*
 * Tallies what happens in a run by listening to game events, and writes the totals into a JSON
 * summary. Subscribe ties each event to a counter or to one of two handlers; the level handler
 * marks when a level was entered, and the gate handler measures from that mark. The first level
 * loaded also fixes the start snapshot, which later levels leave alone.
 */
#include "RunStatistics.h"

#include "Guarded.h"

#include "Events/Boosters.h"
#include "Events/CustomerCycle.h"
#include "Events/Economics.h"
#include "Events/LevelUnlocking.h"
#include "Events/Levels.h"
#include "Events/Slots.h"
#include "Model/Data/LevelSaveData.h"

#include <engine/content/Json.h>
#include <engine/content/SceneManager.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/Time.h>

#include <cmath>

namespace App {

void RunStatistics::Subscribe(Engine::MessageBroker& broker) {
    _subscriptions.Add(broker.Receive<Events::Economics::AddCurrencyEvent>().Subscribe(
        Guarded("Run statistics", [this](const auto& e) {
            // One such event stands for one served customer, whatever its amount.
            ++_served;
            _currencyPaid += e.Amount;
        })));
    _subscriptions.Add(broker.Receive<Events::CustomerCycle::CustomerSpawnedEvent>().Subscribe(
        Guarded("Run statistics", [this](const auto&) { ++_spawned; })));
    _subscriptions.Add(broker.Receive<Events::CustomerCycle::CustomerMissedEvent>().Subscribe(
        Guarded("Run statistics", [this](const auto&) { ++_missed; })));
    _subscriptions.Add(broker.Receive<Events::Slots::SlotPurchasedEvent>().Subscribe(
        Guarded("Run statistics", [this](const auto&) { ++_slotsPurchased; })));
    _subscriptions.Add(broker.Receive<Events::Boosters::BoosterActivatedEvent>().Subscribe(
        Guarded("Run statistics", [this](const auto&) { ++_boostersActivated; })));
    _subscriptions.Add(broker.Receive<Events::LevelUnlocking::NextLevelPurchasedEvent>().Subscribe(
        Guarded("Run statistics", [this](const auto&) { OnGateBought(); })));
    // This amount replaces the balance, being the new total, while the one in AddCurrencyEvent is
    // added to a sum.
    _subscriptions.Add(broker.Receive<Events::Economics::CurrencyAmountChangedEvent>().Subscribe(
        Guarded("Run statistics", [this](const auto& e) { _balance = e.Amount; })));
    _subscriptions.Add(broker.Receive<Events::Levels::LevelLoadedEvent>().Subscribe(
        Guarded("Run statistics", [this](const auto& e) { OnLevelLoaded(e.SceneName); })));
}

// Milliseconds are plenty, and keep the summary short.
void RunStatistics::OnGateBought() {
    ++_gatesBought;
    // Counted from the last level load, since buying a gate does not move the mark: entered at
    // 10.0 and bought at 22.34567 gives 12.34567, kept as 12.346.
    _levelSeconds.push_back(std::round((Engine::Time::TotalTime() - _levelEnteredAt) * 1000.0) / 1000.0);
}

void RunStatistics::OnLevelLoaded(const std::string& sceneName) {
    _levelsPlayed.push_back(sceneName);
    _levelEnteredAt = Engine::Time::TotalTime();
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    // A scene may have no container, or a container without save data; the balance is then 0 and
    // the start lists no slots.
    const auto* save = level ? level->TryResolve<Model::Data::LevelSaveData>() : nullptr;
    _balance = save ? save->currencyAmount : 0;
    if (_start) return;
    _start = Start{sceneName, _balance, {}};
    if (!save) return;
    for (const auto& record : save->slotsData)
        if (record && record->isPurchased) _start->purchasedSlots.push_back(record->id);
}

void RunStatistics::WriteTo(Engine::OrderedJson& summary) const {
    summary["customersSpawned"] = _spawned;
    summary["customersServed"] = _served;
    summary["customersMissed"] = _missed;
    summary["currencyPaid"] = _currencyPaid;
    summary["balance"] = _balance;
    summary["slotsPurchased"] = _slotsPurchased;
    summary["boostersActivated"] = _boostersActivated;
    summary["gatesBought"] = _gatesBought;
    summary["levelsPlayed"] = _levelsPlayed;
    summary["levelSeconds"] = _levelSeconds;
    // The key is left out when no level was ever loaded, so a reader has to allow for its absence.
    if (_start)
        summary["start"] = {{"scene", _start->scene},
                            {"balance", _start->balance},
                            {"purchasedSlots", _start->purchasedSlots}};
}

} // namespace App
