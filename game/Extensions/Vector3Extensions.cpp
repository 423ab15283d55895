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
    // Appended piece by piece: the same text as a chain of operator+, and no false -Wrestrict
    // from GCC 12 at -O2.
    std::string out = "(";
    out.append(F8(vector.x)).append(", ").append(F8(vector.y)).append(", ").append(F8(vector.z)).append(")");
    return out;
}

} // namespace Extensions
