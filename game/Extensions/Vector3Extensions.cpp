#include "Extensions/Vector3Extensions.h"

#include <engine/core/FloatText.h>

#include <glm/geometric.hpp>

namespace Extensions {

namespace {
// Fixed point with eight decimals, independent of the process locale.
std::string F8(float value) {
    return Engine::FixedText(value, 8);
}
} // namespace

float Vector3Extensions::HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(ToZeroY(a), ToZeroY(b));
}

std::string Vector3Extensions::ToSerializedString(const glm::vec3& vector) {
    // Appended piece by piece: the same text as a chain of operator+, and no false -Wrestrict
    // from GCC 12 at -O2.
    std::string out = "(";
    out.append(F8(vector.x)).append(", ").append(F8(vector.y)).append(", ").append(F8(vector.z)).append(")");
    return out;
}

} // namespace Extensions
