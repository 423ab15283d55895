#pragma once
// The staff member that entertains a waiting customer who is not a Vip: the customer runs about
// and leaves without paying, and the joker rests before it performs again.
#include "Model/Actors/ServingStaff.h"
#include "Model/Data/JokerData.h"

namespace Model::Actors {

class Joker : public ServingStaff {
public:
    static constexpr float kJokerInteractionTime = 5.f;
    static constexpr float kRestTime = 8.f;

    // The record shared with the level save; hand it over before the joker wakes.
    const std::shared_ptr<Data::JokerData>& JokerData() const { return _jokerData; }
    void JokerData(std::shared_ptr<Data::JokerData> record);

    Abstract::EActorKind ActorKind() const override { return Abstract::EActorKind::Joker; }

    static void Reflect(Engine::TypeBuilder<Joker>& t);

protected:
    void Awake() override;
    bool Serve(Customer& customer) override;
    float WorkTime() const override { return _jokerInteractionTime; }
    float RestTime() const override { return kRestTime; }

private:
    std::shared_ptr<Data::JokerData> _jokerData = std::make_shared<Data::JokerData>();
    const float _jokerInteractionTime = kJokerInteractionTime;
};

} // namespace Model::Actors
