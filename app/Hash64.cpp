/*
 * Reduces every value to bytes and runs them through the one loop in Bytes, so the order of the
 * calls is part of the result.
 */
#include "Hash64.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace App {

Hash64& Hash64::Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        _value ^= bytes[i];
        // The product wraps modulo 2^64, which unsigned arithmetic defines.
        _value *= 0x100000001b3ULL;
    }
    return *this;
}

Hash64& Hash64::U64(uint64_t value) {
    unsigned char bytes[8];
    // Shifting puts the lowest byte first on any machine: 0x0102 becomes 02, 01 and six zeros.
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    return Bytes(bytes, sizeof bytes);
}

Hash64& Hash64::FloatBits(float value) {
    return U64(std::bit_cast<uint32_t>(value));
}

Hash64& Hash64::Millis(float value) {
    // Out-of-range and NaN positions still hash, as one fixed value each.
    if (!std::isfinite(value)) return FloatBits(value);
    const double millis = std::round(static_cast<double>(value) * 1000.0);
    // An int64_t ends near 9.22e18, and casting a larger double to it is undefined.
    if (std::fabs(millis) > 9.0e18) return FloatBits(value);
    return I64(static_cast<int64_t>(millis));
}

Hash64& Hash64::Text(std::string_view text) {
    // The length keeps "ab", "c" apart from "a", "bc".
    U64(text.size());
    return Bytes(text.data(), text.size());
}

std::string HexDigits(uint64_t value) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

} // namespace App
