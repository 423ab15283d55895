/*
 * Intersects a ray with a capsule in world space, treated as a spine from a to b with a radius
 * around it. The end balls and the side are tested in turn, and the nearest entry within range
 * fills the hit, with the normal pointing away from the spine.
 */
#include "engine/space/CapsuleCollider.h"

#include "RayShapes.h"
#include "engine/content/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("center", &CapsuleCollider::_center)
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction)
        .Field("isTrigger", &CapsuleCollider::_isTrigger);
}

bool CapsuleCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform& t = transform();
    int axis = std::clamp(static_cast<int>(_direction), 0, 2);
    glm::vec3 scale = glm::abs(t.LossyScale());
    // Modulo 3 picks the two axes across the spine: for axis 1 they are 2 and 0. With scale (2, 3,
    // 1), radius 0.5 and height 2, the world radius is 1 and halfSpine is 2 * 3 * 0.5 - 1 = 2.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float radius = std::abs(_radius) * across;
    if (radius <= 0.f) return false;
    float halfSpine = std::max(std::abs(_height) * scale[axis] * 0.5f - radius, 0.f);
    glm::vec3 localAxis(0.f);
    localAxis[axis] = 1.f;
    glm::vec3 up = glm::normalize(t.Rotation() * localAxis);
    glm::vec3 centre = t.TransformPoint(_center);
    glm::vec3 a = centre - up * halfSpine, b = centre + up * halfSpine;

    // Needed before the part tests: a ray starting inside the cylinder could still enter an end
    // ball and report a hit.
    if (glm::length(RayShapes::ClosestOnSegment(a, b, ray.origin) - ray.origin) <= radius) return false;

    // The capsule is a cylinder joined with two balls; the first entry into any of them is
    // the entry into the whole (an end of the cylinder lies inside its ball).
    float best = std::numeric_limits<float>::infinity();
    float tBall;
    if (RayShapes::EnterBall(ray, a, radius, tBall)) best = std::min(best, tBall);
    if (RayShapes::EnterBall(ray, b, radius, tBall)) best = std::min(best, tBall);
    if (halfSpine > 0.f) {
        glm::vec3 oa = ray.origin - a;
        glm::vec3 dPerp = ray.direction - up * glm::dot(ray.direction, up);
        glm::vec3 oPerp = oa - up * glm::dot(oa, up);
        float qa = glm::dot(dPerp, dPerp);
        float qb = glm::dot(oPerp, dPerp);
        float qc = glm::dot(oPerp, oPerp) - radius * radius;
        float disc = qb * qb - qa * qc;
        // A ray parallel to the spine has qa near zero and can only enter through a ball.
        if (qa > 1e-12f && disc >= 0.f) {
            float tSide = (-qb - std::sqrt(disc)) / qa;
            float along = glm::dot(oa + ray.direction * tSide, up);
            if (tSide >= 0.f && along >= 0.f && along <= 2.f * halfSpine) best = std::min(best, tSide);
        }
    }
    // With an infinite maxDistance the second test alone would let a miss through.
    if (std::isinf(best) || best > maxDistance) return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = glm::normalize(hit.point - RayShapes::ClosestOnSegment(a, b, hit.point));
    return true;
}

} // namespace Engine
