#pragma once
// Brings customers into the level on two timers: regular ones (Common, or Handicapped by chance
// once unlocked) paced by the spawn multiplier, and Vip ones on a fixed interval.
#include <engine/core/Component.h>

#include <cstdint>

#include <functional>

namespace Engine {
class MessageBroker;
template <class T> class TypeBuilder;
} // namespace Engine
namespace CompositionRoot::Factories {
class ObjectsFactory;
}
namespace CompositionRoot::Settings {
class ActorsSettings;
class LevelSettings;
} // namespace CompositionRoot::Settings
namespace Model::Actors::Builders {
class ICustomerBuilder;
}
namespace Model::Data {
struct LevelSaveData;
}
namespace Model::Mechanics::Boosters {
class ValuesMultiplier;
}
namespace Model::Slots {
class QueueOfCustomers;
}

namespace Model::Actors {

class Customer;

class CustomerSpawner : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    void SpawnRandomCustomer();
    void SpawnVIPCustomer();
    // Builds, initialises and places one customer; a bad template is logged and skipped.
    Customer* BuildCustomerAtPosition(Builders::ICustomerBuilder& builder);
    Engine::Transform* SpawnPoint() const { return _spawnPoint; }

    static void Reflect(Engine::TypeBuilder<CustomerSpawner>& t);

protected:
    void Start() override;

private:
    Engine::Routine SpawnDelay(float seconds, std::function<float()> rate = nullptr);
    Engine::Routine SpawnTimerRoutine();
    Engine::Routine SpawnVipTimerRoutine();

    CompositionRoot::Factories::ObjectsFactory* _objectsFactory = nullptr;
    Engine::MessageBroker* _messageBroker = nullptr;
    const CompositionRoot::Settings::ActorsSettings* _actorsSettings = nullptr;
    Data::LevelSaveData* _levelSaveData = nullptr;
    Slots::QueueOfCustomers* _queueOfCustomers = nullptr;
    Mechanics::Boosters::ValuesMultiplier* _valuesMultiplier = nullptr;
    const CompositionRoot::Settings::LevelSettings* _levelSettings = nullptr;
    Engine::Transform* _spawnPoint = nullptr;
    // Customers are numbered in spawn order, so that a log line or a UI dump can tell them apart.
    int32_t _spawned = 0;
};

} // namespace Model::Actors
