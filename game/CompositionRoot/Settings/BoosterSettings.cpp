#include "CompositionRoot/Settings/BoosterSettings.h"

#include <cmath>
#include <utility>

#include "CompositionRoot/Settings/SettingsJson.h"

namespace CompositionRoot::Settings {

void from_json(const Engine::Json& j, BoosterSettings& s) {
    detail::RequireObject(j, "BoosterSettings");
    detail::CheckKeys(j, "BoosterSettings",
                      {"BoosterTemplate", "BoosterSpawnDelay", "BoosterLifetime", "BoosterActionTime",
                       "CustomerWaitingTimeMultiplier", "CustomerMovementSpeedMultiplier",
                       "CustomerInteractionSpeedMultiplier", "CustomerSpawnTimeMultiplier",
                       "CurrencyIncomeMultiplier"});
    detail::ReadIfPresent(j, "BoosterTemplate", s._boosterTemplate);
    detail::ReadIfPresent(j, "BoosterSpawnDelay", s._boosterSpawnDelay);
    detail::ReadIfPresent(j, "BoosterLifetime", s._boosterLifetime);
    detail::ReadIfPresent(j, "BoosterActionTime", s._boosterActionTime);
    detail::ReadIfPresent(j, "CustomerWaitingTimeMultiplier", s._customerWaitingTimeMultiplier);
    detail::ReadIfPresent(j, "CustomerMovementSpeedMultiplier", s._customerMovementSpeedMultiplier);
    detail::ReadIfPresent(j, "CustomerInteractionSpeedMultiplier", s._customerInteractionSpeedMultiplier);
    detail::ReadIfPresent(j, "CustomerSpawnTimeMultiplier", s._customerSpawnTimeMultiplier);
    detail::ReadIfPresent(j, "CurrencyIncomeMultiplier", s._currencyIncomeMultiplier);
    // The movement factor is divided out again when a boost ends, and the others scale timers;
    // zero, a negative or a non-number would stall or reverse the level.
    for (auto [key, value] : {std::pair{"CustomerWaitingTimeMultiplier", s._customerWaitingTimeMultiplier},
                              std::pair{"CustomerMovementSpeedMultiplier", s._customerMovementSpeedMultiplier},
                              std::pair{"CustomerInteractionSpeedMultiplier", s._customerInteractionSpeedMultiplier},
                              std::pair{"CustomerSpawnTimeMultiplier", s._customerSpawnTimeMultiplier}})
        if (!(value > 0.f) || !std::isfinite(value))
            throw Engine::ContentException(std::string("BoosterSettings: \"") + key + "\" must be a positive number");
}

} // namespace CompositionRoot::Settings
