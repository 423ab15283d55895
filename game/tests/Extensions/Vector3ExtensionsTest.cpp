/*
 * Checks that ToZeroY clears only y, and that the text form prints each component with eight
 * decimals.
 */
#include "Extensions/Vector3Extensions.h"

#include <gtest/gtest.h>

using Extensions::Vector3Extensions;

TEST(Vector3Extensions, ZeroYAndSerializedForm) {
    EXPECT_EQ(Vector3Extensions::ToZeroY({3.f, 7.f, -2.f}), glm::vec3(3.f, 0.f, -2.f));
    EXPECT_EQ(Vector3Extensions::ToSerializedString({1.f, 2.5f, -3.f}),
              "(1.00000000, 2.50000000, -3.00000000)");
}
