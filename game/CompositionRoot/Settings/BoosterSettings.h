/*
 * Carries the booster values from the settings file to the game. Read is the one function here
 * that can write the private fields; other code sees them through const accessors. A new field
 * needs a default, an accessor and a line in Read, or its key is refused as unknown.
 */
#pragma once
// The booster pickup, its timing, and the multipliers a boost applies while it lasts.
#include <engine/content/JsonFwd.h>
#include <engine/content/PrefabRef.h>

namespace Engine {
class JsonValue;
}

namespace CompositionRoot::Settings {

class BoosterSettings {
public:
    const Engine::PrefabRef& BoosterTemplate() const { return _boosterTemplate; }
    float BoosterSpawnDelay() const { return _boosterSpawnDelay; }
    float BoosterLifetime() const { return _boosterLifetime; }
    float BoosterActionTime() const { return _boosterActionTime; }
    float CustomerWaitingTimeMultiplier() const { return _customerWaitingTimeMultiplier; }
    float CustomerMovementSpeedMultiplier() const { return _customerMovementSpeedMultiplier; }
    float CustomerInteractionSpeedMultiplier() const { return _customerInteractionSpeedMultiplier; }
    float CustomerSpawnTimeMultiplier() const { return _customerSpawnTimeMultiplier; }
    float CurrencyIncomeMultiplier() const { return _currencyIncomeMultiplier; }

    // This header declares Read only as a friend, so callers find it through the type of its
    // settings argument.
    friend void Read(const Engine::JsonValue& value, BoosterSettings& settings);

private:
    Engine::PrefabRef _boosterTemplate;
    // The defaults hold for keys the file leaves out.
    float _boosterSpawnDelay = 30.f;
    float _boosterLifetime = 10.f;
    float _boosterActionTime = 10.f;
    // A factor of 1 changes nothing, so a boost has no effect until a file sets one.
    float _customerWaitingTimeMultiplier = 1.f;
    float _customerMovementSpeedMultiplier = 1.f;
    float _customerInteractionSpeedMultiplier = 1.f;
    float _customerSpawnTimeMultiplier = 1.f;
    float _currencyIncomeMultiplier = 1.f;
};

// Reads JSON built in code by the rules of the settings files.
void from_json(const Engine::Json& j, BoosterSettings& settings);

} // namespace CompositionRoot::Settings
