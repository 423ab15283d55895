#pragma once
// Where a ray met a collider.
#include <glm/vec3.hpp>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f}; // unit surface normal at the point, facing the ray's origin side
    float distance = 0.f;  // from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body, if it has one
    // The body's object when the collider has a body, else the collider's own object.
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
};

} // namespace Engine
