#pragma once
// Spawns a booster in its area every few seconds and runs the boost a tapped booster gives: the
// shared multipliers take the settings' values for the action time and then go back to 1. Its
// object marks the area: centred on its world position, half-extents its world scale in x and z.
#include <engine/content/ComponentRegistry.h>
#include <engine/flow/Disposable.h>

#include <memory>

namespace CompositionRoot::Factories {
class ObjectsFactory;
}
namespace CompositionRoot::Settings {
class BoosterSettings;
}
namespace Engine {
class MessageBroker;
}

namespace Model::Mechanics::Boosters {

class Booster;
class ValuesMultiplier;

class BoosterManager : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    // Null when the template cannot be built or has no Booster; that is logged.
    Booster* SpawnBooster();
    // One boost at a time: a tap during a boost starts its time over and announces nothing.
    void ActivateBoost();
    // Ends a running boost at once; nothing outside a boost.
    void DeactivateBoost();
    bool IsBoostActive() const { return _boostActive; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Routine BoosterSpawnRoutine();
    Engine::Routine BoosterRoutine();
    void ApplyMultipliers(float waiting, float movement, float interaction, float spawn, float income);

    CompositionRoot::Factories::ObjectsFactory* _objectsFactory = nullptr;
    const CompositionRoot::Settings::BoosterSettings* _boosterSettings = nullptr;
    ValuesMultiplier* _valuesMultiplier = nullptr;
    Engine::MessageBroker* _messageBroker = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    bool _boostActive = false;
    Engine::RoutineHandle _boostRoutine;
};

} // namespace Model::Mechanics::Boosters
