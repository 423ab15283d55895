/*
 * Turns the joystick's direction into animation, velocity and facing. Update reads the stick once
 * so that all three agree, and a missing animator or body skips its own step alone, so a character
 * without a body still turns.
 */
#include "PlayerController.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/input/Joystick.h>
#include <engine/render/Animator.h>
#include <engine/space/Rigidbody.h>
#include <engine/space/Transform.h>

#include <glm/geometric.hpp>

namespace {
// The engine's test for a vector equal to zero.
constexpr float kZeroSquaredLength = 1e-10f;
} // namespace

void PlayerController::Reflect(Engine::TypeBuilder<PlayerController>& t) {
    t.Field("_speed", &PlayerController::_speed)
        .Field("_animator", &PlayerController::_animator)
        .Field("_rigidbody", &PlayerController::_rigidbody);
}

void PlayerController::Awake() {
    if (!_rigidbody)
        Engine::Log::Error("[PlayerController] '" + gameObject().Name() +
                           "' has no rigidbody: it cannot walk");
}

void PlayerController::Update() {
    const glm::vec2 direction = Engine::Joystick::Current().Direction();
    if (Engine::Animator* animator = _animator.Get()) animator->SetFloat("Blend", glm::length(direction));
    // Set on every update, so a released stick stops the body. At speed 5 a stick of (0.6, 0.8)
    // gives (3, 0, 4).
    if (Engine::Rigidbody* body = _rigidbody.Get())
        body->Velocity({direction.x * _speed, 0.f, direction.y * _speed});
    // A zero vector has no direction to face. The limit is on the squared length, so it equals a
    // length of 1e-5.
    if (glm::dot(direction, direction) >= kZeroSquaredLength)
        transform().Rotation(Engine::Transform::LookRotation({direction.x, 0.f, direction.y}));
}
