#include "Model/Mechanics/Boosters/BoosterManager.h"

#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/BoosterSettings.h"
#include "Events/Boosters.h"
#include "Model/Mechanics/Boosters/Booster.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"

#include <engine/core/Errors.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/Time.h>
#include <engine/space/Transform.h>

#include <glm/common.hpp>

namespace Model::Mechanics::Boosters {

void BoosterManager::Inject(Engine::DiContainer& container) {
    _objectsFactory = &container.Resolve<CompositionRoot::Factories::ObjectsFactory>();
    _boosterSettings = &container.Resolve<const CompositionRoot::Settings::BoosterSettings>();
    _valuesMultiplier = &container.Resolve<ValuesMultiplier>();
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
}

void BoosterManager::OnEnable() {
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    _disposables->Add(_messageBroker->Receive<Events::Boosters::BoosterRequestEvent>().Subscribe(
        [this](const auto&) { ActivateBoost(); }));
}

void BoosterManager::OnDisable() {
    if (_disposables) _disposables->Dispose();
    // Switched off, the manager's routines stop: a boost left running would never end.
    DeactivateBoost();
}

void BoosterManager::Start() {
    StartRoutine(BoosterSpawnRoutine());
}

Engine::Routine BoosterManager::BoosterSpawnRoutine() {
    for (;;) {
        // Plain game time of the frames waited. Some must pass, so that a delay of zero or less can
        // neither spawn without end in one frame nor spawn while game time stands still.
        float counter = 0.f;
        do {
            co_await Engine::NextFrame{};
            counter += Engine::Time::DeltaTime();
        } while (counter < _boosterSettings->BoosterSpawnDelay() || counter <= 0.f);
        SpawnBooster();
    }
}

Booster* BoosterManager::SpawnBooster() {
    const glm::vec3 p = transform().Position();
    const glm::vec3 s = glm::abs(transform().LossyScale());
    const float x = Engine::Random::Range(p.x - s.x, p.x + s.x);
    const float z = Engine::Random::Range(p.z - s.z, p.z + s.z);
    Engine::GameObject* go = nullptr;
    if (!Engine::LogExceptions("[BoosterManager] Cannot spawn a booster", [&] {
            go = _objectsFactory->Create(_boosterSettings->BoosterTemplate(), {x, p.y, z},
                                         glm::quat(1.f, 0.f, 0.f, 0.f));
        }))
        return nullptr;
    auto* booster = go->GetComponent<Booster>();
    if (!booster) {
        // Nothing could ever tap it away or let it die.
        Engine::Log::Error("[BoosterManager] The booster template has no Booster component");
        Engine::Destroy(go);
        return nullptr;
    }
    booster->BeginMovement({p.x - s.x, p.z - s.z}, {p.x + s.x, p.z + s.z});
    return booster;
}

void BoosterManager::ActivateBoost() {
    if (_boostActive) {
        StopRoutine(_boostRoutine);
        _boostRoutine = StartRoutine(BoosterRoutine());
        return;
    }
    const auto& s = *_boosterSettings;
    ApplyMultipliers(s.CustomerWaitingTimeMultiplier(), s.CustomerMovementSpeedMultiplier(),
                     s.CustomerInteractionSpeedMultiplier(), s.CustomerSpawnTimeMultiplier(),
                     s.CurrencyIncomeMultiplier());
    // Marked before the notice, so that a tap handled inside it cannot start a second boost.
    _boostActive = true;
    _messageBroker->Publish(Events::Boosters::BoosterActivatedEvent{});
    _boostRoutine = StartRoutine(BoosterRoutine());
}

Engine::Routine BoosterManager::BoosterRoutine() {
    co_await Engine::WaitForSeconds{_boosterSettings->BoosterActionTime()};
    DeactivateBoost();
}

void BoosterManager::DeactivateBoost() {
    if (!_boostActive) return;
    // Also from inside the boost routine itself: it ends after this step.
    StopRoutine(_boostRoutine);
    _boostActive = false;
    // Receivers divide by the boosted factors, so they must still hold them.
    _messageBroker->Publish(Events::Boosters::BoosterDeactivatedEvent{});
    ApplyMultipliers(1.f, 1.f, 1.f, 1.f, 1.f);
}

void BoosterManager::ApplyMultipliers(float waiting, float movement, float interaction, float spawn,
                                      float income) {
    _valuesMultiplier->customerWaitingTimeMultiplier(waiting);
    _valuesMultiplier->customerMovementSpeedMultiplier(movement);
    _valuesMultiplier->customerInteractionSpeedMultiplier(interaction);
    _valuesMultiplier->customerSpawnTimeMultiplier(spawn);
    _valuesMultiplier->currencyIncomeMultiplier(income);
}

} // namespace Model::Mechanics::Boosters
