#include "RunStatistics.h"

#include "Events/CustomerCycle.h"
#include "Events/Economics.h"

#include <engine/content/Json.h>
#include <engine/flow/MessageBroker.h>

namespace App {

void RunStatistics::Subscribe(Engine::MessageBroker& broker) {
    _subscriptions.Add(broker.Receive<Events::Economics::AddCurrencyEvent>().Subscribe([this](const auto& e) {
        ++_served;
        _currencyPaid += e.Amount;
    }));
    _subscriptions.Add(
        broker.Receive<Events::CustomerCycle::CustomerSpawnedEvent>().Subscribe([this](const auto&) { ++_spawned; }));
    _subscriptions.Add(
        broker.Receive<Events::CustomerCycle::CustomerMissedEvent>().Subscribe([this](const auto&) { ++_missed; }));
}

void RunStatistics::WriteTo(Engine::OrderedJson& summary) const {
    summary["customersSpawned"] = _spawned;
    summary["customersServed"] = _served;
    summary["customersMissed"] = _missed;
    summary["currencyPaid"] = _currencyPaid;
}

} // namespace App
