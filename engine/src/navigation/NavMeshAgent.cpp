/*
 * Walks a game object along the corners of a path and turns it toward its movement. SetDestination
 * stores the corners and the index of the next one, _next; each Update spends the frame's distance
 * on them and advances that index. The remaining distance is measured from the transform, so the
 * position has to be written before it is asked for. ResetPath ends the walk by dropping the
 * corners.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/flow/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::_speed)
        .Field("angularSpeed", &NavMeshAgent::_angularSpeed)
        .Field("acceleration", &NavMeshAgent::_acceleration)
        .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance)
        .Field("height", &NavMeshAgent::_height)
        .Field("radius", &NavMeshAgent::_radius);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!IsActiveAndEnabled()) {
        Log::Error("NavMeshAgent '" + gameObject().Name() +
                   "': SetDestination needs an active, enabled agent");
        return false;
    }
    NavMeshPath path;
    // The path is built in a local, so when no route is found the current walk goes on untouched.
    if (!NavMesh::CalculatePath(transform().Position(), target, NavMesh::AllAreas, path)) return false;
    _corners = std::move(path.corners);
    _partial = path.status == NavMeshPathStatus::Partial;
    // The end actually reachable, which differs from target when the target was snapped to the
    // mesh or the path is partial.
    _destination = _corners.back();
    _hasDestination = true;
    // The first corner is the agent's own place on the mesh; walk to it only if it is off it.
    _next = glm::length(_corners.front() - transform().Position()) < 1e-5f ? 1 : 0;
    // With no corner left to walk to, the agent is already there within the tolerance and is
    // placed exactly on the end.
    if (!HasPath()) transform().Position(_destination);
    Wake();
    return true;
}

glm::vec3 NavMeshAgent::Destination() const {
    return _hasDestination ? _destination : transform().Position();
}

// Adds the way to the next corner to the legs after it: 3 to the corner and then a leg of 4 gives
// 7, even if the end is only 5 away in a straight line.
float NavMeshAgent::RemainingDistance() const {
    if (!HasPath()) return 0.f;
    float total = glm::length(_corners[_next] - transform().Position());
    for (size_t i = _next + 1; i < _corners.size(); ++i)
        total += glm::length(_corners[i] - _corners[i - 1]);
    return total;
}

void NavMeshAgent::ResetPath() {
    _corners.clear();
    _next = 0;
    _partial = false;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    // The range is checked before the path is dropped, so a failed warp changes nothing.
    NavMeshHit hit = NavMesh::SamplePosition(position, NavMesh::PathSnapRange);
    if (!hit.hit) return false;
    ResetPath();
    transform().Position(hit.position);
    return true;
}

void NavMeshAgent::Update() {
    if (!HasPath() || _isStopped) {
        Rest();
        return;
    }
    float dt = Time::DeltaTime();
    float step = std::max(_speed, 0.f) * dt;
    if (_stoppingDistance > 0.f) {
        // Walk no further than the stopping distance short of the end.
        float left = RemainingDistance() - _stoppingDistance;
        // Already within the stopping distance: the walk ends without moving. Otherwise, with 10
        // left and a stopping distance of 2, the step is held to 8 at most.
        if (left <= 0.f) {
            ResetPath();
            return;
        }
        step = std::min(step, left);
    }
    // Zero speed or a frame of zero length keeps the path and waits.
    if (step <= 0.f) return;
    glm::vec3 position = transform().Position();
    glm::vec3 start = position;
    // One step may pass several corners. With a step of 5 and the next corner 3 away, the agent
    // lands on it and walks 2 along the next leg; what remains after the last corner is dropped.
    // The division below is reached only when distance exceeds a positive step, so it is never by
    // zero.
    while (step > 0.f && HasPath()) {
        glm::vec3 toCorner = _corners[_next] - position;
        float distance = glm::length(toCorner);
        if (distance <= step) {
            // Land on the corner exactly and spend the rest of the step on the next leg.
            position = _corners[_next++];
            step -= distance;
        } else {
            position += toCorner / distance * step;
            step = 0.f;
        }
    }
    transform().Position(position);
    // The small allowance absorbs rounding; without it a step cut to end exactly at the stopping
    // distance could leave a sliver of path.
    if (HasPath() && _stoppingDistance > 0.f && RemainingDistance() <= _stoppingDistance + 1e-5f) ResetPath();
    TurnToward(position - start, dt);
}

void NavMeshAgent::TurnToward(const glm::vec3& direction, float dt) {
    // Height is ignored so that slopes do not tilt the agent, and a purely vertical move gives no
    // heading to turn to.
    glm::vec3 flat(direction.x, 0.f, direction.z);
    if (_angularSpeed <= 0.f || glm::dot(flat, flat) < 1e-10f) return;
    Transform& t = transform();
    glm::quat current = t.Rotation();
    glm::quat wanted = Transform::LookRotation(flat);
    // The dot product of two unit quaternions is the cosine of half the angle between them. Its
    // sign is dropped because q and -q are the same rotation, and it is held to 1 because rounding
    // above that would make acos return NaN.
    float cosHalf = std::min(std::abs(glm::dot(current, wanted)), 1.f);
    float angle = glm::degrees(2.f * std::acos(cosHalf));
    float maxTurn = _angularSpeed * dt;
    // At 120 degrees a second and 0.1 seconds the limit is 12 degrees, so a turn of 90 covers
    // 12/90 of the way. Small angles take the wanted rotation directly, which also avoids dividing
    // by zero.
    t.Rotation(angle <= maxTurn ? wanted : glm::slerp(current, wanted, maxTurn / angle));
}

} // namespace Engine
