#include "CompositionRoot/Settings/LevelSettings.h"

#include "Extensions/NumbersExtensions.h"
#include <engine/content/JsonValue.h>

#include <limits>

namespace CompositionRoot::Settings {

int32_t LevelSettings::ResultCurrency() const {
    // Out of range is the designer's mistake; it saturates.
    return Extensions::NumbersExtensions::TruncateToInt32(static_cast<float>(_rewardedCurrencyAmount) *
                                                         _levelCurrencyMultiplier);
}

void Read(const Engine::JsonValue& value, LevelSettings& s) {
    Engine::JsonObject o(value);
    o.Read("SceneName", s._sceneName);
    // A reward, a factor, a waiting budget or a delay below zero makes no sense; a chance is one.
    constexpr float kAny = std::numeric_limits<float>::max();
    o.ReadInRange("RewardedCurrencyAmount", s._rewardedCurrencyAmount, 0,
                  std::numeric_limits<int32_t>::max());
    o.ReadInRange("LevelCurrencyMultiplier", s._levelCurrencyMultiplier, 0.f, kAny);
    o.ReadInRange("CommonCustomerWaitingTime", s._commonCustomerWaitingTime, 0.f, kAny);
    o.ReadInRange("VipCustomerWaitingTime", s._vipCustomerWaitingTime, 0.f, kAny);
    o.ReadInRange("HandicappedSpawnChance", s._handicappedSpawnChance, 0.f, 1.f);
    o.ReadInRange("CustomerSpawnDelay", s._customerSpawnDelay, 0.f, kAny);
    o.ReadInRange("VipCustomerSpawnDelay", s._vipCustomerSpawnDelay, 0.f, kAny);
    o.Finish();
}

void from_json(const Engine::Json& j, LevelSettings& s) {
    Engine::ReadJsonFromCode(j, s);
}

} // namespace CompositionRoot::Settings
