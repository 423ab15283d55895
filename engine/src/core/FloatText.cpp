#include "engine/core/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Engine {

namespace {

#ifdef __cpp_lib_to_chars
std::string Converted(double value, int decimals, std::chars_format format) {
    char buf[400]; // the longest fixed double, 309 digits, and its decimals
    auto result = std::to_chars(buf, buf + sizeof buf, value, format, decimals);
    return std::string(buf, result.ptr);
}
#else
// The browser's C library has only the C locale: the point is always '.'.
std::string Printed(const char* format, double value, int decimals) {
    char buf[400];
    int n = std::snprintf(buf, sizeof buf, format, decimals, value);
    if (n <= 0) return {};
    return std::string(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
}
#endif

} // namespace

std::string FixedText(double value, int decimals) {
#ifdef __cpp_lib_to_chars
    return Converted(value, decimals, std::chars_format::fixed);
#else
    return Printed("%.*f", value, decimals);
#endif
}

std::string ScientificText(double value, int decimals) {
#ifdef __cpp_lib_to_chars
    return Converted(value, decimals, std::chars_format::scientific);
#else
    return Printed("%.*e", value, decimals);
#endif
}

} // namespace Engine
