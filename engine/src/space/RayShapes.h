#pragma once
// Ray entry tests shared by the collider shapes (internal to the engine).
#include "engine/space/Ray.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Engine::RayShapes {

// The first entry of the ray into a ball; false when it misses or starts inside.
inline bool EnterBall(const Ray& ray, const glm::vec3& centre, float radius, float& t) {
    glm::vec3 oc = ray.origin - centre;
    float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0.f) return false;
    float b = glm::dot(oc, ray.direction);
    if (b > 0.f) return false; // outside and running away
    float disc = b * b - c;
    if (disc < 0.f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.f;
}

// The closest point to p on the segment from a to b.
inline glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 <= 0.f) return a;
    float s = glm::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * s;
}

} // namespace Engine::RayShapes
