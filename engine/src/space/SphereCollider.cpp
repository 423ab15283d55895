/*
 * Tests a ray against the collider as a world-space ball, filling the hit only on an entry within
 * maxDistance. A ray that starts inside gives no hit, as EnterBall refuses it.
 */
#include "engine/space/SphereCollider.h"

#include "RayShapes.h"
#include "engine/content/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::_center)
        .Field("radius", &SphereCollider::_radius)
        .Field("isTrigger", &SphereCollider::_isTrigger);
}

bool SphereCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform& t = transform();
    glm::vec3 scale = glm::abs(t.LossyScale());
    // The largest axis scale wins, so the ball stays round: radius 0.5 under scale (1, 3, -2)
    // gives 1.5.
    float radius = std::abs(_radius) * std::max({scale.x, scale.y, scale.z});
    if (radius <= 0.f) return false;
    glm::vec3 centre = t.TransformPoint(_center);
    float distance;
    if (!RayShapes::EnterBall(ray, centre, radius, distance) || distance > maxDistance) return false;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = glm::normalize(hit.point - centre);
    return true;
}

} // namespace Engine
