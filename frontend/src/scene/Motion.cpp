#include "frontend/scene/Motion.h"

#include <engine/core/GameObject.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/render/Animator.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Frontend::Scene {

namespace {
// Failing comes first: "Fail Walk" is a customer running off upset, not a walk. Standing idle
// (a toilet nobody uses, a customer not yet on its way) is no motion.
constexpr std::array<std::pair<std::string_view, MotionKind>, 19> kStateWords{{
    {"fail", MotionKind::Fail},      {"wrong", MotionKind::Fail},   {"shake", MotionKind::Fail},
    {"walk", MotionKind::Walk},      {"move", MotionKind::Walk},    {"run", MotionKind::Walk},
    {"wait", MotionKind::Idle},      {"idle", MotionKind::Still},   {"use", MotionKind::Use},
    {"interact", MotionKind::Use},   {"clean", MotionKind::Use},    {"occupied", MotionKind::Use},
    {"busy", MotionKind::Use},       {"poo", MotionKind::Use},      {"pee", MotionKind::Use},
    {"vomit", MotionKind::Use},      {"right", MotionKind::React},  {"react", MotionKind::React},
    {"happy", MotionKind::React},
}};
} // namespace

MotionKind MotionForState(std::string_view state) {
    std::string lower(state);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [word, kind] : kStateWords)
        if (lower.find(word) != std::string::npos) return kind;
    return MotionKind::Still;
}

MotionKind MotionOf(const Engine::GameObject& object) {
    if (const auto* animator = object.GetComponentInParent<Engine::Animator>();
        animator && animator->IsActiveAndEnabled()) {
        const std::string& state = animator->CurrentState();
        if (!state.empty()) return MotionForState(state);
    }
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
