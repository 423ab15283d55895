#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
    double value;
    int decimals;
    const char* fixed;
    const char* scientific;
};

// Rounded from the exact binary value (0.1 is a little over, 2.675 a little under), the sign of
// zero kept, and the longest fixed double whole.
TEST(FloatText, GivesTheExactValueRoundedToTheDecimalsInEitherForm) {
    const Case cases[] = {
        {0.0, 2, "0.00", "0.00e+00"},
        {-0.0, 1, "-0.0", "-0.0e+00"},
        {0.1, 20, "0.10000000000000000555", "1.00000000000000005551e-01"},
        {2.675, 2, "2.67", "2.67e+00"},
        {12.5, 0, "12", "1e+01"},
        {static_cast<double>(0.3f), 8, "0.30000001", "3.00000012e-01"},
        {-1234.5678, 3, "-1234.568", "-1.235e+03"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::FixedText(c.value, c.decimals), c.fixed) << c.value;
        EXPECT_EQ(Engine::ScientificText(c.value, c.decimals), c.scientific) << c.value;
    }
    EXPECT_EQ(Engine::FixedText(std::numeric_limits<double>::max(), 1).size(), 309u + 2u);
    EXPECT_EQ(Engine::ScientificText(std::numeric_limits<double>::denorm_min(), 2), "4.94e-324");
    EXPECT_EQ(Engine::FixedText(1.0, 500).size(), 502u);
}

} // namespace
