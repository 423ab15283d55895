#pragma once
// The paper carrier: brings toilet paper to a waiting customer who asked for it, hands it over and
// rests before it can be sent again. A customer who got paper tips when it pays.
#include "Model/Actors/ServingStaff.h"
#include "Model/Data/PaperData.h"

namespace Model::Actors {

class Paper : public ServingStaff {
public:
    static constexpr float kHandOverTime = 1.f;
    static constexpr float kRestTime = 3.f;

    // The record shared with the level save; hand it over before the carrier wakes.
    const std::shared_ptr<Data::PaperData>& PaperData() const { return _paperData; }
    void PaperData(std::shared_ptr<Data::PaperData> record);

    Abstract::EActorKind ActorKind() const override { return Abstract::EActorKind::Paper; }

    static void Reflect(Engine::TypeBuilder<Paper>& t);

protected:
    void Awake() override;
    bool Serve(Customer& customer) override;
    float WorkTime() const override { return kHandOverTime; }
    float RestTime() const override { return kRestTime; }

private:
    std::shared_ptr<Data::PaperData> _paperData = std::make_shared<Data::PaperData>();
};

} // namespace Model::Actors
