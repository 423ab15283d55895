#pragma once
// Base of the shapes that ray casts hit. A shape sits at `center` in its object's space and
// follows the object's position, rotation and scale.
#include "engine/core/Component.h"
#include "engine/space/Ray.h"
#include "engine/space/RaycastHit.h"

#include <glm/vec3.hpp>

namespace Engine {

class Rigidbody;

class Collider : public Component {
public:
    glm::vec3 Center() const { return _center; }
    void Center(const glm::vec3& center) { _center = center; }
    // A trigger volume; ray casts hit it unless told to ignore triggers.
    bool IsTrigger() const { return _isTrigger; }
    void IsTrigger(bool value) { _isTrigger = value; }

    // The nearest Rigidbody on this object or up its parents, or null.
    Rigidbody* AttachedRigidbody() const;

    // Where the ray enters the shape within maxDistance, filling point, normal and distance.
    // A ray that starts inside the shape does not hit it, as in common engines.
    virtual bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

protected:
    Collider() = default;

    glm::vec3 _center{0.f};
    bool _isTrigger = false;
};

} // namespace Engine
