#include "Extensions/Vector3Extensions.h"

#include <charconv>

namespace Extensions {

namespace {
// Fixed point with eight decimals, independent of the process locale.
std::string F8(float value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 8);
    return std::string(buf, result.ptr);
}
} // namespace

std::string Vector3Extensions::ToSerializedString(const glm::vec3& vector) {
    return "(" + F8(vector.x) + ", " + F8(vector.y) + ", " + F8(vector.z) + ")";
}

} // namespace Extensions
