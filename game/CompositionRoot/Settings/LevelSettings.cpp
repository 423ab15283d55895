#include "CompositionRoot/Settings/LevelSettings.h"

#include "Extensions/NumbersExtensions.h"
#include "Model/Data/JsonFields.h"

namespace CompositionRoot::Settings {

int32_t LevelSettings::ResultCurrency() const {
    // Out of range is the designer's mistake; it saturates.
    return Extensions::NumbersExtensions::TruncateToInt32(static_cast<float>(_rewardedCurrencyAmount) *
                                                         _levelCurrencyMultiplier);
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
