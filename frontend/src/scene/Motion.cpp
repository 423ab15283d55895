#include "frontend/scene/Motion.h"

#include <engine/core/GameObject.h>
#include <engine/navigation/NavMeshAgent.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Frontend::Scene {

MotionKind MotionOf(const Engine::GameObject& object) {
    const auto* agent = object.GetComponentInParent<Engine::NavMeshAgent>();
    if (!agent || !agent->IsActiveAndEnabled()) return MotionKind::Still;
    return agent->HasPath() && !agent->IsStopped() ? MotionKind::Walk : MotionKind::Idle;
}

glm::mat4 Pose(MotionKind kind, double seconds, float phase) {
    const float t = static_cast<float>(seconds) + phase * 10.f;
    const float tau = glm::two_pi<float>();
    glm::mat4 m(1.f);
    switch (kind) {
    case MotionKind::Still: return m;
    case MotionKind::Walk: // two steps a second: a hop per step and a sway between them
        m = glm::translate(m, {0.f, 0.06f * std::abs(std::sin(t * tau * 2.f)), 0.f});
        return glm::rotate(m, 0.06f * std::sin(t * tau * 2.f), {0.f, 0.f, 1.f});
    case MotionKind::Idle: // breathing
        return glm::scale(m, {1.f, 1.f + 0.02f * std::sin(t * tau * 0.5f), 1.f});
    case MotionKind::Use: // a slow squat
        return glm::scale(m, {1.f, 0.94f + 0.03f * std::sin(t * tau * 1.f), 1.f});
    case MotionKind::Fail: // a quick shake from side to side
        return glm::translate(m, {0.05f * std::sin(t * tau * 6.f), 0.f, 0.f});
    case MotionKind::React: // a pulse
        return glm::scale(m, glm::vec3(1.f + 0.05f * std::abs(std::sin(t * tau * 1.5f))));
    }
    return m;
}

} // namespace Frontend::Scene
