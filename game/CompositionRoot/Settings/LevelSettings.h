#pragma once
// The designer's settings of one level (a settings asset, read-only at run time): its scene,
// the customers' payment and waiting budgets and the spawn pace.
#include <engine/content/JsonFwd.h>

#include <cstdint>
#include <string>

namespace Engine {
class JsonValue;
}

namespace CompositionRoot::Settings {

class LevelSettings {
public:
    const std::string& SceneName() const { return _sceneName; }
    int32_t RewardedCurrencyAmount() const { return _rewardedCurrencyAmount; }
    float LevelCurrencyMultiplier() const { return _levelCurrencyMultiplier; }
    // The payment of a customer who leaves through the exit: amount times multiplier in single
    // precision, truncated toward zero.
    int32_t ResultCurrency() const;
    float CommonCustomerWaitingTime() const { return _commonCustomerWaitingTime; }
    float VipCustomerWaitingTime() const { return _vipCustomerWaitingTime; }
    float HandicappedSpawnChance() const { return _handicappedSpawnChance; }
    float CustomerSpawnDelay() const { return _customerSpawnDelay; }
    float VipCustomerSpawnDelay() const { return _vipCustomerSpawnDelay; }

private:
    friend void Read(const Engine::JsonValue& value, LevelSettings& settings);

    std::string _sceneName;
    int32_t _rewardedCurrencyAmount = 50;
    float _levelCurrencyMultiplier = 1.f;
    float _commonCustomerWaitingTime = 5.f;
    float _vipCustomerWaitingTime = 10.f;
    float _handicappedSpawnChance = 0.1f;
    float _customerSpawnDelay = 5.f;
    float _vipCustomerSpawnDelay = 60.f;
};

// Keys are the accessor names; missing keys keep their defaults, unknown keys are refused.
void Read(const Engine::JsonValue& value, LevelSettings& settings);
// The same, for JSON built in code.
void from_json(const Engine::Json& j, LevelSettings& settings);

} // namespace CompositionRoot::Settings
