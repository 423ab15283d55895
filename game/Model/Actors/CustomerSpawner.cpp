/*
 * Fills the customer queue from two endless routines that start together and share the queue's
 * free slots. Each picks a builder and passes it to one common method that builds, numbers,
 * initialises and places the customer and then announces it on the message broker. Both spawn
 * methods check for a free slot themselves, so a call with a full queue does nothing.
 */
#include "Model/Actors/CustomerSpawner.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/ActorsSettings.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "Events/CustomerCycle.h"
#include "Model/Actors/Builders/CustomerBuilder.h"
#include "Model/Actors/Customer.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Slots/QueueOfCustomers.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Errors.h>
#include <engine/core/Random.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/ScaledWait.h>

#include <string>

namespace Model::Actors {

void CustomerSpawner::Reflect(Engine::TypeBuilder<CustomerSpawner>& t) {
    t.Field("_spawnPoint", &CustomerSpawner::_spawnPoint);
}

void CustomerSpawner::Inject(Engine::DiContainer& container) {
    _objectsFactory = &container.Resolve<CompositionRoot::Factories::ObjectsFactory>();
    _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    _actorsSettings = &container.Resolve<const CompositionRoot::Settings::ActorsSettings>();
    _levelSaveData = &container.Resolve<Data::LevelSaveData>();
    _queueOfCustomers = &container.Resolve<Slots::QueueOfCustomers>();
    _valuesMultiplier = &container.Resolve<Mechanics::Boosters::ValuesMultiplier>();
    _levelSettings = &container.Resolve<const CompositionRoot::Settings::LevelSettings>();
}

void CustomerSpawner::Start() {
    StartRoutine(SpawnTimerRoutine());
    StartRoutine(SpawnVipTimerRoutine());
}

void CustomerSpawner::SpawnRandomCustomer() {
    if (!_queueOfCustomers->SlotAvailable()) return;
    // The chance is drawn only once the unlock flag is set; with a chance of 0.2, a draw of 0.15
    // gives a handicapped customer and 0.6 a common one.
    if (_levelSaveData->handicappedUnlocked &&
        Engine::Random::Value() <= _levelSettings->HandicappedSpawnChance()) {
        Builders::HandicappedCustomerBuilder builder(*_objectsFactory, *_actorsSettings);
        BuildCustomerAtPosition(builder);
    } else {
        Builders::CommonCustomerBuilder builder(*_objectsFactory, *_actorsSettings);
        BuildCustomerAtPosition(builder);
    }
}

void CustomerSpawner::SpawnVIPCustomer() {
    if (!_queueOfCustomers->SlotAvailable()) return;
    Builders::VipCustomerBuilder builder(*_objectsFactory, *_actorsSettings);
    BuildCustomerAtPosition(builder);
}

// Returns null when the build throws; the number is not used up then, so the next customer gets
// it.
Customer* CustomerSpawner::BuildCustomerAtPosition(Builders::ICustomerBuilder& builder) {
    Customer* customer = nullptr;
    // The routine goes on: the next spawn may well succeed.
    if (!Engine::LogExceptions("[CustomerSpawner] Cannot build a customer", [&] {
            customer = builder.SetType().SetSex().SetNeeds().SetTemplate().Build();
        }))
        return nullptr;
    customer->gameObject().Name(customer->gameObject().Name() + " " + std::to_string(++_spawned));
    customer->Initialize();
    if (_spawnPoint) customer->transform().Position(_spawnPoint->Position());
    // Published last, so that subscribers receive a customer already named, initialised and
    // placed.
    _messageBroker->Publish(Events::CustomerCycle::CustomerSpawnedEvent{customer});
    return customer;
}

Engine::Routine CustomerSpawner::SpawnDelay(float seconds, std::function<float()> rate) {
    // At least one frame between spawns, so that a delay of zero cannot spawn without end.
    if (seconds > 0.f)
        co_await Engine::WaitScaledSeconds(seconds, std::move(rate));
    else
        co_await Engine::NextFrame{};
}

Engine::Routine CustomerSpawner::SpawnTimerRoutine() {
    for (;;) {
        SpawnRandomCustomer();
        co_await SpawnDelay(_levelSettings->CustomerSpawnDelay(),
                            [this] { return _valuesMultiplier->customerSpawnTimeMultiplier(); });
        // A customer due while the queue is full appears once a slot frees: with a delay of 5
        // seconds and a slot freed at second 6, it comes at 6. Without this wait the attempt at 5
        // would be dropped and the next made only at 10.
        if (!_queueOfCustomers->SlotAvailable())
            co_await Engine::WaitUntil{[this] { return _queueOfCustomers->SlotAvailable(); }};
    }
}

// The delay comes first here, so a Vip never appears in the starting frame, whereas the regular
// timer spawns before its first wait.
Engine::Routine CustomerSpawner::SpawnVipTimerRoutine() {
    for (;;) {
        co_await SpawnDelay(_levelSettings->VipCustomerSpawnDelay());
        if (!_queueOfCustomers->SlotAvailable())
            co_await Engine::WaitUntil{[this] { return _queueOfCustomers->SlotAvailable(); }};
        SpawnVIPCustomer();
    }
}

} // namespace Model::Actors
