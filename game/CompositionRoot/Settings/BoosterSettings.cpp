#include "CompositionRoot/Settings/BoosterSettings.h"

#include "CompositionRoot/Settings/SettingsJson.h"

namespace CompositionRoot::Settings {

void Read(const Engine::JsonValue& value, BoosterSettings& s) {
    Engine::JsonObject o(value);
    o.Read("BoosterTemplate", s._boosterTemplate);
    o.Read("BoosterSpawnDelay", s._boosterSpawnDelay);
    o.Read("BoosterLifetime", s._boosterLifetime);
    o.Read("BoosterActionTime", s._boosterActionTime);
    // The movement factor is divided out again when a boost ends, and the others scale timers.
    detail::ReadPositive(o, "CustomerWaitingTimeMultiplier", s._customerWaitingTimeMultiplier);
    detail::ReadPositive(o, "CustomerMovementSpeedMultiplier", s._customerMovementSpeedMultiplier);
    detail::ReadPositive(o, "CustomerInteractionSpeedMultiplier", s._customerInteractionSpeedMultiplier);
    detail::ReadPositive(o, "CustomerSpawnTimeMultiplier", s._customerSpawnTimeMultiplier);
    o.Read("CurrencyIncomeMultiplier", s._currencyIncomeMultiplier);
    o.Finish();
}

void from_json(const Engine::Json& j, BoosterSettings& s) {
    Engine::ReadJsonFromCode(j, s);
}

} // namespace CompositionRoot::Settings
