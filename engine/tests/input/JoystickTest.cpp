/*
 * Checks the joystick's stored direction and its conversion of arrow keys into one. The first test
 * works on the shared instance, whose direction lasts until the runtime is reset; the second calls
 * a static function that needs no stored state.
 */
#include "support/RuntimeFixture.h"
#include "support/VectorAssertions.h"

#include <engine/core/Exceptions.h>
#include <engine/core/Runtime.h>
#include <engine/input/Joystick.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Engine;

using TestSupport::ExpectNear;

namespace {

class JoystickTest : public TestSupport::RuntimeFixture {};

TEST_F(JoystickTest, HoldsItsDirectionWithinTheRimUntilTheRuntimeIsReset) {
    Joystick& stick = Joystick::Current();
    ExpectNear(stick.Direction(), {0.f, 0.f});
    stick.SetDirection({0.3f, -0.4f});
    ExpectNear(Joystick::Current().Direction(), {0.3f, -0.4f});
    // Length 5 lies outside the unit circle, so the vector is divided by 5 and keeps its heading:
    // (0.6, 0.8).
    stick.SetDirection({3.f, 4.f});
    ExpectNear(stick.Direction(), {0.6f, 0.8f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(stick.SetDirection({nan, 0.f}), ArgumentException);
    EXPECT_THROW(stick.SetDirection({0.f, std::numeric_limits<float>::infinity()}), ArgumentException);
    // A refused direction leaves the last valid one in place.
    ExpectNear(stick.Direction(), {0.6f, 0.8f});
    Runtime::Reset();
    ExpectNear(Joystick::Current().Direction(), {0.f, 0.f});
}

TEST_F(JoystickTest, ArrowKeysGiveAxesAndUnitDiagonalsAndOppositeKeysCancel) {
    struct Case {
        bool left, right, down, up;
        glm::vec2 expected;
    };
    // Each part of a unit diagonal, as 0.5 + 0.5 = 1.
    const float d = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {false, false, false, false, {0.f, 0.f}}, {true, false, false, false, {-1.f, 0.f}},
        {false, true, false, false, {1.f, 0.f}},  {false, false, true, false, {0.f, -1.f}},
        {false, false, false, true, {0.f, 1.f}},  {false, true, false, true, {d, d}},
        {true, false, true, false, {-d, -d}},     {true, true, false, true, {0.f, 1.f}},
        {true, true, true, true, {0.f, 0.f}},
    };
    // Opposite keys cancel per axis: left, right and up together give plain up.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << c.down << c.up);
        ExpectNear(Joystick::ArrowKeysDirection(c.left, c.right, c.down, c.up), c.expected);
    }
}

} // namespace
