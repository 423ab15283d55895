#pragma once
// Exact decimal text of a double, the same in every locale: std::to_chars where the standard
// library has it for floating point, else the C library's correctly rounded printf (the browser
// build's libc++ lacks it).
#include <string>

namespace Engine {

// The exact value rounded to `decimals` digits after the point ("12.50000000").
std::string FixedText(double value, int decimals);
// `decimals` digits after the point of the mantissa, then the exponent ("1.25e+01").
std::string ScientificText(double value, int decimals);

} // namespace Engine
