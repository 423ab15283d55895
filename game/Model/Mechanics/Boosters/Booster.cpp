#include "Model/Mechanics/Boosters/Booster.h"

#include "CompositionRoot/Settings/BoosterSettings.h"

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Time.h>
#include <engine/space/Transform.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace Model::Mechanics::Boosters {

void Booster::Inject(Engine::DiContainer& container) {
    _boosterSettings = &container.Resolve<const CompositionRoot::Settings::BoosterSettings>();
}

void Booster::Start() {
    StartRoutine(DeathTimer());
}

void Booster::BeginMovement(const glm::vec2& leftBottom, const glm::vec2& rightTop) {
    StopRoutine(_movement);
    _movement = StartRoutine(Movement(leftBottom, rightTop));
}

void Booster::SelfDestroy() {
    // A tapped booster must not go on moving, nor die a second time, in what is left of the frame.
    StopAllRoutines();
    Engine::Destroy(&gameObject());
}

Engine::Routine Booster::DeathTimer() {
    co_await Engine::WaitForSeconds{_boosterSettings->BoosterLifetime()};
    SelfDestroy();
}

Engine::Routine Booster::Movement(glm::vec2 leftBottom, glm::vec2 rightTop) {
    for (;;) {
        const glm::vec3 target = DrawTarget(leftBottom, rightTop);
        // In an area too small to hold a target out of reach, one draw a frame, not a spin.
        if (DistanceTo(target) <= kArrivalDistance) {
            co_await Engine::NextFrame{};
            continue;
        }
        do {
            const glm::vec3 position = transform().Position();
            const float step = std::min(kSpeed * Engine::Time::DeltaTime(), DistanceTo(target));
            transform().Position(position + glm::normalize(target - position) * step);
            co_await Engine::NextFrame{};
        } while (DistanceTo(target) > kArrivalDistance);
    }
}

glm::vec3 Booster::DrawTarget(const glm::vec2& leftBottom, const glm::vec2& rightTop) const {
    const float x = Engine::Random::Range(leftBottom.x, rightTop.x);
    const float z = Engine::Random::Range(leftBottom.y, rightTop.y);
    return {x, transform().Position().y, z};
}

float Booster::DistanceTo(const glm::vec3& target) const {
    return glm::distance(transform().Position(), target);
}

} // namespace Model::Mechanics::Boosters
