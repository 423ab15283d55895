/*
 * Start measures the offset once and LateUpdate adds it to the target's current position.
 */
#include "CameraFollow.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

void CameraFollow::Reflect(Engine::TypeBuilder<CameraFollow>& t) {
    t.Field("_target", &CameraFollow::_target);
}

void CameraFollow::Start() {
    Engine::GameObject* target = _target.Get();
    if (!target) {
        Engine::Log::Error("[CameraFollow] '" + gameObject().Name() + "' has no target to follow");
        return;
    }
    // With the follower at (0, 10, -5) and the target at (2, 0, 0) the offset is (-2, 10, -5); a
    // target at (5, 0, 0) then puts the follower at (3, 10, -5).
    _offset = transform().Position() - target->transform().Position();
    _following = true;
}

void CameraFollow::LateUpdate() {
    Engine::GameObject* target = _target.Get();
    if (_following && target) transform().Position(target->transform().Position() + _offset);
}
