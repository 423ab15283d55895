#include "CompositionRoot/Settings/LevelSettings.h"

#include "Model/Data/JsonFields.h"

#include <cmath>
#include <limits>

namespace CompositionRoot::Settings {

int32_t LevelSettings::ResultCurrency() const {
    float product = static_cast<float>(_rewardedCurrencyAmount) * _levelCurrencyMultiplier;
    // Out of range is the designer's mistake; saturate rather than convert into undefined behaviour.
    if (std::isnan(product)) return 0;
    if (product >= 2147483648.f) return std::numeric_limits<int32_t>::max();
    if (product <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}

void from_json(const Engine::Json& j, LevelSettings& s) {
    using Model::Data::ReadMember;
    Model::Data::RequireObject(j, "level settings");
    ReadMember(j, "SceneName", s._sceneName);
    ReadMember(j, "RewardedCurrencyAmount", s._rewardedCurrencyAmount);
    ReadMember(j, "LevelCurrencyMultiplier", s._levelCurrencyMultiplier);
    ReadMember(j, "CommonCustomerWaitingTime", s._commonCustomerWaitingTime);
    ReadMember(j, "VipCustomerWaitingTime", s._vipCustomerWaitingTime);
    ReadMember(j, "HandicappedSpawnChance", s._handicappedSpawnChance);
    ReadMember(j, "CustomerSpawnDelay", s._customerSpawnDelay);
    ReadMember(j, "VipCustomerSpawnDelay", s._vipCustomerSpawnDelay);
}

} // namespace CompositionRoot::Settings
