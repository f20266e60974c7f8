// Distinct draws and permutations: every value once, within the range, in a seeded order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Random.h"

using engine::Random;

namespace {

// The last field is how many values come back, not how many are asked for: {3, 3, 4, 1} wants four
// values from a range that holds one, so one is drawn. A zero or negative count draws none.
struct DistinctCase {
    int a, b, count;
    size_t expected;
};

TEST(RandomDistinct, DrawsDifferentValuesWithinTheRangeAndNoMoreThanItHolds) {
    const DistinctCase cases[] = {
        {0, 14, 15, 15}, {0, 14, 5, 5}, {3, 3, 1, 1},  {3, 3, 4, 1},
        {5, 1, 3, 3},    {0, 9, 0, 0},  {0, 9, -2, 0}, {-1000000, 1000000, 6, 6},
    };
    Random::Seed(7);
    for (const DistinctCase& c : cases) {
        const std::vector<int> drawn = Random::Distinct(c.a, c.b, c.count);
        EXPECT_EQ(drawn.size(), c.expected) << c.a << ".." << c.b << " x" << c.count;
        // A set drops repeats, so the two sizes match only when no value was drawn twice.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
        for (int v : drawn) {
            // The bounds may come in either order, so 5..1 is checked as 1..5.
            EXPECT_GE(v, std::min(c.a, c.b));
            EXPECT_LE(v, std::max(c.a, c.b));
        }
    }
}

TEST(RandomDistinct, APermutationHoldsEveryIndexOnceAndRepeatsUnderTheSameSeed) {
    Random::Seed(11);
    const std::vector<int> first = Random::Permutation(12);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(12);
    for (int i = 0; i < 12; ++i) all[size_t(i)] = i;
    EXPECT_EQ(sorted, all);
    EXPECT_NE(first, all);  // a shuffle, not the identity, for this seed
    // Seeding again restarts the sequence; without it the second permutation would continue from
    // wherever the first one left the generator.
    Random::Seed(11);
    EXPECT_EQ(Random::Permutation(12), first);
    EXPECT_TRUE(Random::Permutation(0).empty());
}

}  // namespace
