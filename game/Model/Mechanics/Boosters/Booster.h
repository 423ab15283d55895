#pragma once
// The booster pickup: wanders about its area until it is tapped or its lifetime is over.
#include <engine/content/ComponentRegistry.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace CompositionRoot::Settings {
class BoosterSettings;
}

namespace Model::Mechanics::Boosters {

class Booster : public Engine::Component {
public:
    // Units per second, and how near a wandering target counts as reached.
    static constexpr float kSpeed = 2.f;
    static constexpr float kArrivalDistance = 0.5f;

    void Inject(Engine::DiContainer& container) override;

    // Corners of the area as (world x, world z); the booster keeps its height.
    void BeginMovement(const glm::vec2& leftBottom, const glm::vec2& rightTop);
    // Removes the booster; it stops moving at once and vanishes at the end of the frame.
    void SelfDestroy();

protected:
    void Start() override;

private:
    Engine::Routine DeathTimer();
    Engine::Routine Movement(glm::vec2 leftBottom, glm::vec2 rightTop);
    glm::vec3 DrawTarget(const glm::vec2& leftBottom, const glm::vec2& rightTop) const;
    float DistanceTo(const glm::vec3& target) const;

    const CompositionRoot::Settings::BoosterSettings* _boosterSettings = nullptr;
    Engine::RoutineHandle _movement;
};

} // namespace Model::Mechanics::Boosters
