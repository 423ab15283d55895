#pragma once
// A 64-bit FNV-1a hash fed field by field. Each value goes in as fixed-width little-endian bytes
// (strings with their length first), so the same values give the same hash in every run and build.
#include <cstdint>
#include <string>
#include <string_view>

namespace App {

class Hash64 {
public:
    Hash64& Bytes(const void* data, size_t size);
    Hash64& U64(uint64_t value);
    Hash64& I64(int64_t value) { return U64(static_cast<uint64_t>(value)); }
    Hash64& Bool(bool value) { return U64(value ? 1u : 0u); }
    // The float's bits: equal values of one computation hash alike, -0 and 0 apart.
    Hash64& FloatBits(float value);
    // Rounded to a thousandth, so that a position hashes by the millimetre.
    Hash64& Millis(float value);
    Hash64& Text(std::string_view text);

    uint64_t Value() const { return _value; }

private:
    uint64_t _value = 0xcbf29ce484222325ULL;
};

// Sixteen lower-case hexadecimal digits.
std::string HexDigits(uint64_t value);

} // namespace App
