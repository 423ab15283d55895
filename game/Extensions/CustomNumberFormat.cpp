/*
 * Turns a number into text in three stages: the format is parsed into digit counts and literal
 * text, the value is cut to a string of decimal digits with an exponent, and that string is
 * rounded and laid out around the decimal point. Rounding works on the decimal characters, so no
 * binary error enters after the cut. NaN and the infinities come back as plain words without
 * prefix or suffix, but only after the format has been checked.
 */
#include "Extensions/CustomNumberFormat.h"

#include <engine/core/Exceptions.h>
#include <engine/core/FloatText.h>

#include <cmath>
#include <cstdlib>

namespace Extensions {

namespace {

struct Pattern {
    int minIntegerDigits = 0;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
    std::string prefix;
    std::string suffix;
};

Pattern Parse(const std::string& format) {
    Pattern p;
    bool inNumber = false, afterPoint = false, numberDone = false;
    // Quoted text goes to the prefix until the first placeholder is met, and to the suffix
    // afterwards.
    std::string* literal = &p.prefix;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '\'') {
            size_t end = format.find('\'', i + 1);
            if (end == std::string::npos)
                throw Engine::ArgumentException("Unterminated literal in format " + format);
            *literal += format.substr(i + 1, end - i - 1);
            // A literal after digits closes the number: "0.0'm'" is accepted, while "0'm'0" throws
            // at its last zero.
            if (inNumber) numberDone = true;
            i = end;
            continue;
        }
        bool placeholder = c == '#' || c == '0' || c == '.';
        if (!placeholder) throw Engine::ArgumentException("Unsupported character in format " + format);
        if (numberDone) throw Engine::ArgumentException("Digits after a literal in format " + format);
        inNumber = true;
        literal = &p.suffix;
        if (c == '.') {
            if (afterPoint) throw Engine::ArgumentException("Two decimal points in format " + format);
            afterPoint = true;
        } else if (!afterPoint) {
            // A '#' before the point changes no count, so "##0.#" asks for one integer digit and
            // one optional decimal.
            if (c == '0')
                ++p.minIntegerDigits;
            else if (p.minIntegerDigits > 0)
                throw Engine::ArgumentException("'#' after '0' in format " + format);
        } else if (c == '0') {
            if (p.optionalDecimals > 0) throw Engine::ArgumentException("'0' after '#' in format " + format);
            ++p.requiredDecimals;
        } else {
            ++p.optionalDecimals;
        }
    }
    return p;
}

// |value| as decimal digits d1 d2 ... with value = 0.d1d2... x 10^exponent, cut to
// `significant` digits (correctly rounded from the exact binary value).
void ToDigits(double value, int significant, std::string& digits, int& exponent) {
    // 1500 at 7 digits reads 1.500000e+03, which becomes digits "15" and exponent 4.
    std::string s = Engine::ScientificText(std::fabs(value), significant - 1);
    size_t e = s.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    exponent = std::atoi(s.c_str() + e + 1) + 1;
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty()) exponent = 0;
}

} // namespace

std::string CustomNumberFormat::Format(double value, const std::string& format, int significantDigits) {
    Pattern p = Parse(format);
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");

    std::string digits;
    int exponent = 0;
    ToDigits(value, significantDigits, digits, exponent);

    // Round half away from zero at the last shown decimal.
    const int decimals = p.requiredDecimals + p.optionalDecimals;
    // Index of the first digit to drop: 1.25 has exponent 1, so with one decimal it is 2, and the
    // '5' there turns "12" into "13".
    const int keep = exponent + decimals;
    // The value is below a tenth of the last shown place, so it rounds to zero.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
                digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0)
                ++digits[static_cast<size_t>(i)];
            else {
                // The carry ran past the first digit: 9.96 with one decimal goes from "99" to "00"
                // to "100", and exponent 2 makes it 10.0.
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty()) exponent = 0;

    // Digit `index` of the rounded number; digits beyond what is stored are zeros.
    auto digitAt = [&](int index) {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)]
                                                                     : '0';
    };
    std::string integer;
    for (int i = 0; i < exponent; ++i)
        integer += digitAt(i);
    while (static_cast<int>(integer.size()) < p.minIntegerDigits)
        integer.insert(integer.begin(), '0');

    std::string fraction;
    // A negative exponent starts at negative indices, which supply the zeros after the point: 0.05
    // has exponent -1.
    for (int i = 0; i < decimals; ++i)
        fraction += digitAt(exponent + i);
    while (static_cast<int>(fraction.size()) > p.requiredDecimals && fraction.back() == '0')
        fraction.pop_back();

    std::string out = p.prefix;
    // A negative value that rounded to zero shows no sign.
    if (value < 0 && !digits.empty()) out += '-';
    out += integer;
    if (!fraction.empty()) out += '.' + fraction;
    return out + p.suffix;
}

} // namespace Extensions
