#pragma once
// Vector helpers: flattening onto the ground plane and a culture-independent text form.
#include <glm/vec3.hpp>
#include <string>

namespace Extensions {

class Vector3Extensions {
public:
    static constexpr const char* FLOAT_FORMAT = "F8";

    static glm::vec3 ToZeroY(const glm::vec3& vector) { return {vector.x, 0.f, vector.z}; }
    // The distance over the ground plane; height differences do not count.
    static float HorizontalDistance(const glm::vec3& a, const glm::vec3& b);
    // "(x, y, z)" with eight decimals each, period as decimal point.
    static std::string ToSerializedString(const glm::vec3& vector);
};

} // namespace Extensions
