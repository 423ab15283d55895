/*
 * Checks each component with its own non-fatal expectation, so one call can report several axes at
 * once. A difference of exactly eps still passes.
 */
#include "support/VectorAssertions.h"

#include <gtest/gtest.h>

namespace TestSupport {

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x";
    EXPECT_NEAR(actual.y, expected.y, eps) << "y";
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x";
    EXPECT_NEAR(actual.y, expected.y, eps) << "y";
    EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

} // namespace TestSupport
