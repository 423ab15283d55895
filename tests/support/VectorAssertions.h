#pragma once
// Vectors compared axis by axis, each failure naming its axis.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace TestSupport {

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, float eps = 1e-6f);
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f);

} // namespace TestSupport
