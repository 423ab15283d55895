/*
 * Chooses the unit of a displayed number by scaling it down and comparing with 999, then leaves
 * digits and rounding to CustomNumberFormat. The sprite markup ends in the same short form.
 */
#include "Extensions/NumbersExtensions.h"

#include "Extensions/CustomNumberFormat.h"

#include <cmath>
#include <limits>

namespace Extensions {

int32_t NumbersExtensions::TruncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact as a float while the largest int32_t is not, so this bound keeps the cast
    // below in range.
    if (value >= 2147483648.f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string NumbersExtensions::ToNamedString(int number) {
    // Negative amounts of any size end here, so -5000 stays "-5000".
    if (number < 1000) return std::to_string(number);
    // Kept in single precision on purpose: the products decide between "k" and "m".
    const float f = static_cast<float>(number);
    const float thousands = f * _1k;
    if (thousands > _999) {
        const float millions = f * _1m;
        return CustomNumberFormat::Format(millions, _mFormat);
    }
    return CustomNumberFormat::Format(thousands, _kFormat);
}

std::string NumbersExtensions::ToNamedString(double number) {
    // NaN and negative numbers stop here as well, while 999.5 passes on and shows as "1k".
    if (!(number > 999)) return CustomNumberFormat::Format(number, _pointFormat);
    const double thousands = number * static_cast<double>(_1k);
    if (thousands > 999) return CustomNumberFormat::Format(number * static_cast<double>(_1m), _mFormat);
    return CustomNumberFormat::Format(thousands, _kFormat);
}

std::string NumbersExtensions::ToStringSpriteWithAmount(int amount, const std::string& name, int glyphIndex) {
    return "<sprite=\"" + name + "\" index=" + std::to_string(glyphIndex) + ">" + ToNamedString(amount);
}

} // namespace Extensions
