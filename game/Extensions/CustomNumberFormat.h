#pragma once
// The subset of custom numeric format strings the game uses: '#' optional digit, '0' required
// digit, '.' decimal point, text in single quotes copied as is. The value is first cut to the
// significant digits its type keeps in such formats (7 for float, 15 for double), then rounded
// half away from zero to the last shown digit.
#include <string>

namespace Extensions {

class CustomNumberFormat {
public:
    static constexpr int SinglePrecisionDigits = 7;
    static constexpr int DoublePrecisionDigits = 15;

    // Throws Engine::ArgumentException on a format outside the subset.
    static std::string Format(double value, const std::string& format, int significantDigits);
    static std::string Format(float value, const std::string& format) {
        return Format(static_cast<double>(value), format, SinglePrecisionDigits);
    }
    static std::string Format(double value, const std::string& format) {
        return Format(value, format, DoublePrecisionDigits);
    }
};

} // namespace Extensions
