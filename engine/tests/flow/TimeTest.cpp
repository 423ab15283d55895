/*
 * Checks that the time scale multiplies the frame delta but not the unscaled one, and that
 * negatives are refused.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/Exceptions.h>
#include <engine/flow/Time.h>

using namespace Engine;

namespace {
using TimeTest = TestSupport::RuntimeFixture;
} // namespace

TEST_F(TimeTest, TimeScaleScalesDeltaTime) {
    Time::TimeScale(0.5f);
    Tick(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::TimeScale(0.f);
    Tick(3, 0.1f);
    // The first frame adds 0.05; three at scale 0 add nothing.
    EXPECT_NEAR(Time::TotalTime(), 0.05, 1e-6);
    EXPECT_THROW(Time::TimeScale(-1.f), ArgumentException);
}
