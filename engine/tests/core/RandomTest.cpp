/*
 * Pins down the random generator: a seed fixes the sequence, the integer range leaves out its
 * upper end, and a saved state resumes the sequence where it was taken. The generator is reached
 * through static calls and shared, so each test seeds it before comparing draws.
 */
#include <engine/core/Random.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <vector>

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirEnds) {
    Engine::Random::Seed(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(Engine::Random::Next());
    Engine::Random::Seed(42);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Engine::Random::Next(), first[i]);

    // The bounds checks alone would pass a generator stuck on 2; the set shows that 2, 3 and 4 all
    // come up.
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = Engine::Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
        float f = Engine::Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        ASSERT_LE(glm::length(Engine::Random::InsideUnitSphere()), 1.f + 1e-6f);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Engine::Random::Range(3, 3), 3); // empty range gives min
}

TEST(Random, ARestoredStateContinuesTheSequenceWhereItWasTaken) {
    Engine::Random::Seed(7);
    Engine::Random::Next();
    const Engine::Random::GeneratorState taken = Engine::Random::GetState();
    std::vector<uint32_t> after;
    for (int i = 0; i < 4; ++i)
        after.push_back(Engine::Random::Next());
    // The four draws must have moved the state, or restoring it would prove nothing.
    EXPECT_NE(Engine::Random::GetState(), taken);
    Engine::Random::Seed(99);
    Engine::Random::SetState(taken);
    EXPECT_EQ(Engine::Random::GetState(), taken);
    for (uint32_t expected : after)
        EXPECT_EQ(Engine::Random::Next(), expected);
}
