#include "Model/Actors/CustomerSpawner.h"

#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "Model/Actors/Builders/CustomerBuilder.h"
#include "Model/Actors/Customer.h"
#include "Model/Slots/QueueOfCustomers.h"

#include <engine/flow/DiContainer.h>
#include <engine/core/Errors.h>
#include <engine/core/Random.h>
#include <engine/flow/Time.h>

namespace Model::Actors {

void CustomerSpawner::Inject(Engine::DiContainer& container) {
    _objectsFactory = &container.Resolve<CompositionRoot::Factories::ObjectsFactory>();
    _actorsSettings = &container.Resolve<CompositionRoot::Settings::ActorsSettings>();
    _levelSaveData = &container.Resolve<Data::LevelSaveData>();
    _queueOfCustomers = &container.Resolve<Slots::QueueOfCustomers>();
    _valuesMultiplier = &container.Resolve<Mechanics::Boosters::ValuesMultiplier>();
    _levelSettings = &container.Resolve<CompositionRoot::Settings::LevelSettings>();
}

void CustomerSpawner::Start() {
    StartRoutine(SpawnTimerRoutine());
    StartRoutine(SpawnVipTimerRoutine());
}

void CustomerSpawner::SpawnRandomCustomer() {
    if (!_queueOfCustomers->SlotAvailable()) return;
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

Customer* CustomerSpawner::BuildCustomerAtPosition(Builders::ICustomerBuilder& builder) {
    Customer* customer = nullptr;
    // The routine goes on: the next spawn may well succeed.
    if (!Engine::LogExceptions("[CustomerSpawner] Cannot build a customer",
                               [&] { customer = builder.SetType().SetSex().SetNeeds().SetTemplate().Build(); }))
        return nullptr;
    customer->Initialize();
    if (_spawnPoint) customer->transform().Position(_spawnPoint->Position());
    return customer;
}

Engine::Routine CustomerSpawner::SpawnTimerRoutine() {
    for (;;) {
        SpawnRandomCustomer();
        // At least one frame between spawns, so that a delay of zero cannot spawn without end.
        float elapsed = 0.f;
        do {
            elapsed += Engine::Time::DeltaTime() * _valuesMultiplier->customerSpawnTimeMultiplier();
            co_await Engine::NextFrame{};
        } while (elapsed < _levelSettings->CustomerSpawnDelay());
        if (!_queueOfCustomers->SlotAvailable())
            co_await Engine::WaitUntil{[this] { return _queueOfCustomers->SlotAvailable(); }};
    }
}

Engine::Routine CustomerSpawner::SpawnVipTimerRoutine() {
    for (;;) {
        float elapsed = 0.f;
        do {
            elapsed += Engine::Time::DeltaTime();
            co_await Engine::NextFrame{};
        } while (elapsed < _levelSettings->VipCustomerSpawnDelay());
        if (!_queueOfCustomers->SlotAvailable())
            co_await Engine::WaitUntil{[this] { return _queueOfCustomers->SlotAvailable(); }};
        SpawnVIPCustomer();
    }
}

} // namespace Model::Actors
