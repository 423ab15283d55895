/*
 * Draws repeatedly under a fixed seed and compares the tallies with each position's share, then
 * checks that an empty list throws.
 */
#include "Extensions/IListExtensions.h"

#include <engine/core/Random.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

using Extensions::IListExtensions;

TEST(IListExtensions, RandomItemIsUniformOverPositions) {
    Engine::Random::Seed(42);
    std::vector<int> one = {7};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(IListExtensions::RandomItem(one), 7);

    // 'a' holds two of three positions, so 3000 draws should give about 2000.
    std::vector<char> list = {'a', 'b', 'a'};
    std::map<char, int> counts;
    for (int i = 0; i < 3000; ++i)
        ++counts[IListExtensions::RandomItem(list)];
    EXPECT_NEAR(counts['a'], 2000, 150);
    EXPECT_NEAR(counts['b'], 1000, 150);

    std::vector<int> empty;
    EXPECT_THROW(IListExtensions::RandomItem(empty), std::out_of_range);
}
