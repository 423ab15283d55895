/*
 * Checks how a pattern rounds, carries and appends quoted text, and that the named format N2 is
 * refused with an exception.
 */
#include "Extensions/CustomNumberFormat.h"

#include <engine/core/Exceptions.h>
#include <gtest/gtest.h>

using Extensions::CustomNumberFormat;

TEST(CustomNumberFormat, RoundsHalfAwayFromZeroOnTheShownDigits) {
    EXPECT_EQ(CustomNumberFormat::Format(0.25, "##0.#'k'"), "0.3k");
    EXPECT_EQ(CustomNumberFormat::Format(-0.25, "##0.#'k'"), "-0.3k");
    // The carry widens the number: 99.96 becomes 100.0.
    EXPECT_EQ(CustomNumberFormat::Format(99.96, "##0.0'm'"), "100.0m");
    EXPECT_EQ(CustomNumberFormat::Format(0.04, "##0.0'm'"), "0.0m");
    EXPECT_EQ(CustomNumberFormat::Format(0.5, "0."), "1");
    EXPECT_THROW(CustomNumberFormat::Format(1.0, "N2"), Engine::ArgumentException);
}
