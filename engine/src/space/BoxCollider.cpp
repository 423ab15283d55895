#include "engine/space/BoxCollider.h"

#include "engine/content/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::_center)
        .Field("size", &BoxCollider::_size)
        .Field("isTrigger", &BoxCollider::_isTrigger);
}

bool BoxCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    glm::mat4 toWorld = transform().LocalToWorldMatrix();
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return false; // flattened away
    glm::mat4 toLocal = glm::inverse(toWorld);
    // An affine map keeps the ray's parameter, so local t is the world distance.
    glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.f));
    glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.f));
    glm::vec3 half = glm::abs(_size) * 0.5f;
    glm::vec3 lo = _center - half, hi = _center + half;

    constexpr float inf = std::numeric_limits<float>::infinity();
    float enter = -inf, exit = inf;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // Starting inside (or behind the whole box) is no hit.
    if (enterAxis < 0 || enter < 0.f || enter > maxDistance) return false;

    glm::vec3 localNormal(0.f);
    localNormal[enterAxis] = direction[enterAxis] > 0.f ? -1.f : 1.f;
    // Normals go through the inverse transpose so that scaled faces keep them perpendicular.
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    return true;
}

} // namespace Engine
