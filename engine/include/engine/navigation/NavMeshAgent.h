#pragma once
// Walks its object over the navigation mesh. SetDestination plans Detour's straight path at
// once; every Update the agent moves along it by speed x Time::DeltaTime() and lands exactly
// on the last corner. Agents do not steer around each other, and acceleration is not
// modelled: the agent walks at its speed from the first frame. An agent with no path to walk,
// or stopped, rests until it is given one or let go.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

template <class T> class TypeBuilder;

class NavMeshAgent final : public Component {
public:
    // Units per second; may change at any time, also during a walk.
    float Speed() const { return _speed; }
    void Speed(float speed) { _speed = speed; }
    // The walk ends once the path left is no longer than this.
    float StoppingDistance() const { return _stoppingDistance; }
    void StoppingDistance(float distance) { _stoppingDistance = distance; }
    // Degrees per second at which the object turns to face where it walks; 0 keeps its facing.
    float AngularSpeed() const { return _angularSpeed; }
    void AngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    // Accepted for level data; the agent reaches its speed at once.
    float Acceleration() const { return _acceleration; }
    void Acceleration(float value) { _acceleration = value; }
    // The agent's size as level data sees it (the mesh is baked for NavMesh::Settings()).
    float Height() const { return _height; }
    void Height(float height) { _height = height; }
    float Radius() const { return _radius; }
    void Radius(float radius) { _radius = radius; }

    // Plans a path to the mesh point nearest `target` (a partial one when it is out of reach).
    // False, keeping the current path, when the agent is not active or there is no mesh near
    // it or the target.
    bool SetDestination(const glm::vec3& target);
    // Where the current or last path ends; the object's position before any path.
    glm::vec3 Destination() const;
    bool HasPath() const { return _next < _corners.size(); }
    // Whether the planned path reaches the requested target.
    bool PathIsPartial() const { return _partial; }
    // Along the path still to walk; 0 without a path.
    float RemainingDistance() const;
    const std::vector<glm::vec3>& PathCorners() const { return _corners; }
    // A stopped agent keeps its path but does not move.
    bool IsStopped() const { return _isStopped; }
    void IsStopped(bool stopped) {
        _isStopped = stopped;
        if (!stopped) Wake();
    }
    void ResetPath();
    // Moves the object to the mesh point nearest `position` and drops the path.
    bool Warp(const glm::vec3& position);

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

protected:
    void Update() override;

private:
    void TurnToward(const glm::vec3& direction, float dt);

    float _speed = 3.5f;
    float _angularSpeed = 120.f;
    float _acceleration = 8.f;
    float _stoppingDistance = 0.f;
    float _height = 2.f;
    float _radius = 0.5f;
    bool _isStopped = false;
    bool _partial = false;
    bool _hasDestination = false;
    glm::vec3 _destination{0.f};
    std::vector<glm::vec3> _corners;
    size_t _next = 0; // the corner walked toward
};

} // namespace Engine
