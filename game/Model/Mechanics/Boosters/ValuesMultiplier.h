#pragma once
// The five factors by which a boost changes a level's pace and income; 1 outside a boost.
// One per level, shared by every reader, which multiplies by the current factor at each use.

namespace Model::Mechanics::Boosters {

class ValuesMultiplier {
public:
    float customerWaitingTimeMultiplier() const { return _customerWaitingTimeMultiplier; }
    void customerWaitingTimeMultiplier(float v) { _customerWaitingTimeMultiplier = v; }
    float customerMovementSpeedMultiplier() const { return _customerMovementSpeedMultiplier; }
    void customerMovementSpeedMultiplier(float v) { _customerMovementSpeedMultiplier = v; }
    float customerInteractionSpeedMultiplier() const { return _customerInteractionSpeedMultiplier; }
    void customerInteractionSpeedMultiplier(float v) { _customerInteractionSpeedMultiplier = v; }
    float customerSpawnTimeMultiplier() const { return _customerSpawnTimeMultiplier; }
    void customerSpawnTimeMultiplier(float v) { _customerSpawnTimeMultiplier = v; }
    float currencyIncomeMultiplier() const { return _currencyIncomeMultiplier; }
    void currencyIncomeMultiplier(float v) { _currencyIncomeMultiplier = v; }

private:
    float _customerWaitingTimeMultiplier = 1.f;
    float _customerMovementSpeedMultiplier = 1.f;
    float _customerInteractionSpeedMultiplier = 1.f;
    float _customerSpawnTimeMultiplier = 1.f;
    float _currencyIncomeMultiplier = 1.f;
};

} // namespace Model::Mechanics::Boosters
