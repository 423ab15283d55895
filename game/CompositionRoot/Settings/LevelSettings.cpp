#include "CompositionRoot/Settings/LevelSettings.h"

#include "Extensions/NumbersExtensions.h"
#include <engine/content/JsonValue.h>

namespace CompositionRoot::Settings {

int32_t LevelSettings::ResultCurrency() const {
    // Out of range is the designer's mistake; it saturates.
    return Extensions::NumbersExtensions::TruncateToInt32(static_cast<float>(_rewardedCurrencyAmount) *
                                                         _levelCurrencyMultiplier);
}

void Read(const Engine::JsonValue& value, LevelSettings& s) {
    Engine::JsonObject o(value);
    o.Read("SceneName", s._sceneName);
    o.Read("RewardedCurrencyAmount", s._rewardedCurrencyAmount);
    o.Read("LevelCurrencyMultiplier", s._levelCurrencyMultiplier);
    o.Read("CommonCustomerWaitingTime", s._commonCustomerWaitingTime);
    o.Read("VipCustomerWaitingTime", s._vipCustomerWaitingTime);
    o.Read("HandicappedSpawnChance", s._handicappedSpawnChance);
    o.Read("CustomerSpawnDelay", s._customerSpawnDelay);
    o.Read("VipCustomerSpawnDelay", s._vipCustomerSpawnDelay);
    o.Finish();
}

void from_json(const Engine::Json& j, LevelSettings& s) {
    Engine::ReadJsonFromCode(j, s);
}

} // namespace CompositionRoot::Settings
