#pragma once
// A half-line in world space: where it starts and the unit direction it runs in.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from), direction(towards) {
        float length = glm::length(towards);
        direction = length > 0.f ? towards / length : glm::vec3(0.f);
    }

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
