/*
 * Reads the booster settings and checks their ranges on the way in, so code that uses them need
 * not check again for negative times or zero factors.
 */
#include "CompositionRoot/Settings/BoosterSettings.h"

#include "CompositionRoot/Settings/SettingsJson.h"

#include <limits>

namespace CompositionRoot::Settings {

void Read(const Engine::JsonValue& value, BoosterSettings& s) {
    Engine::JsonObject o(value);
    o.Read("BoosterTemplate", s._boosterTemplate);
    // The largest finite float, so in practice only the lower bound limits a value.
    constexpr float kAny = std::numeric_limits<float>::max();
    o.ReadInRange("BoosterSpawnDelay", s._boosterSpawnDelay, 0.f, kAny);
    o.ReadInRange("BoosterLifetime", s._boosterLifetime, 0.f, kAny);
    o.ReadInRange("BoosterActionTime", s._boosterActionTime, 0.f, kAny);
    // The movement factor is divided out again when a boost ends, and the others scale timers.
    detail::ReadPositive(o, "CustomerWaitingTimeMultiplier", s._customerWaitingTimeMultiplier);
    // Speed 3 with factor 2 becomes 6, and 6 / 2 gives 3 back; after factor 0 no division could.
    detail::ReadPositive(o, "CustomerMovementSpeedMultiplier", s._customerMovementSpeedMultiplier);
    detail::ReadPositive(o, "CustomerInteractionSpeedMultiplier", s._customerInteractionSpeedMultiplier);
    detail::ReadPositive(o, "CustomerSpawnTimeMultiplier", s._customerSpawnTimeMultiplier);
    // Zero is the lower bound here, unlike the factors above.
    o.ReadInRange("CurrencyIncomeMultiplier", s._currencyIncomeMultiplier, 0.f, kAny);
    o.Finish();
}

void from_json(const Engine::Json& j, BoosterSettings& s) {
    Engine::ReadJsonFromCode(j, s);
}

} // namespace CompositionRoot::Settings
