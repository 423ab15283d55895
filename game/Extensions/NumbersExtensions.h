#pragma once
// Short display forms of large numbers: 1500 -> "1.5k", 1234567 -> "1.2m".
#include <cstdint>
#include <string>

namespace Extensions {

class NumbersExtensions {
public:
    static constexpr float _1k = 0.001f;
    static constexpr float _1m = 1e-6f;
    static constexpr float _999 = 999.0f;
    static constexpr const char* _kFormat = "##0.#'k'";
    static constexpr const char* _mFormat = "##0.0'm'";
    static constexpr const char* _pointFormat = "0.";

    // The k/m test is made on the single-precision product, so 999000 already reads "1.0m".
    static std::string ToNamedString(int number);
    static std::string ToNamedString(double number);
    // Truncated toward zero; NaN gives 0 and values beyond 32 bits saturate instead of being
    // undefined behaviour.
    static int32_t TruncateToInt32(float value);
    // Text-renderer markup: an inline sprite followed by the amount in its named form.
    static std::string ToStringSpriteWithAmount(int amount, const std::string& name, int glyphIndex);
};

} // namespace Extensions
