#pragma once
// A physical body. Its colliders (on its object and below) report hits as the body's object.
// There is no gravity and no collision response: a body that is not kinematic moves its
// transform by its velocity times the frame's game time once per frame, after the routines
// and before LateUpdate.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Engine {

template <class T> class TypeBuilder;

class Rigidbody final : public Component {
public:
    // World units per second.
    glm::vec3 Velocity() const { return _velocity; }
    void Velocity(const glm::vec3& velocity) { _velocity = velocity; }
    // Kinematic bodies are moved only by code that sets their transform.
    bool IsKinematic() const { return _isKinematic; }
    void IsKinematic(bool value) { _isKinematic = value; }

    static void Reflect(TypeBuilder<Rigidbody>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    void Step(float dt);

    glm::vec3 _velocity{0.f};
    bool _isKinematic = false;
};

} // namespace Engine
