/*
 * Draws a number, seeds again with kSeed and expects the same number, so SetUp must have left the
 * generator freshly seeded.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/Random.h>

namespace {

using RuntimeFixtureTest = TestSupport::RuntimeFixture;

TEST_F(RuntimeFixtureTest, EachCaseStartsFromTheSameSeed) {
    const uint32_t first = Engine::Random::Next();
    Engine::Random::Seed(kSeed);
    EXPECT_EQ(Engine::Random::Next(), first);
}

} // namespace
