/*
 * Checks that the shared generator repeats its sequence for a given seed and keeps its results in
 * range. Each test seeds it first, so the outcome does not depend on test order.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, SameSeedRepeatsTheSequence) {
    auto& random = engine::Random::shared();
    random.seed(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(random.next32());
    random.seed(42);
    for (uint32_t expected : first)
        EXPECT_EQ(random.next32(), expected);
}

TEST(Random, RangesHold) {
    auto& random = engine::Random::shared();
    random.seed(7);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) {
        double unit = random.nextUnit();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        uint32_t die = random.below(6);
        ASSERT_LT(die, 6u);
        ++counts[die];
    }
    // 60000 / 6 = 10000 per face; 500 is more than five standard deviations.
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 500);
    EXPECT_EQ(random.below(0), 0u);
}

}  // namespace
