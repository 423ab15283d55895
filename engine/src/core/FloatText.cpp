#include "engine/core/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Engine {

namespace {

// Room for the longest fixed double (309 digits), a sign, a point, an exponent and the decimals.
size_t Room(int decimals) {
    return 320 + static_cast<size_t>(std::max(decimals, 0));
}

#ifdef __cpp_lib_to_chars
std::string Converted(double value, int decimals, std::chars_format format) {
    std::string out(Room(decimals), '\0');
    auto result = std::to_chars(out.data(), out.data() + out.size(), value, format, decimals);
    out.resize(static_cast<size_t>(result.ptr - out.data()));
    return out;
}
#else
// The browser's C library has only the C locale: the point is always '.'.
std::string Printed(const char* format, double value, int decimals) {
    std::string out(Room(decimals), '\0');
    int n = std::snprintf(out.data(), out.size(), format, decimals, value);
    out.resize(n > 0 ? std::min(static_cast<size_t>(n), out.size() - 1) : 0);
    return out;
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
