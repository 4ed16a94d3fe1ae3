#include "partition_reduce.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "case_name.h"
#include "partition_brute_force.h"

namespace checker {
namespace {


struct ShapeCase {
  const char* name;
  std::int64_t base;      // every weight is base + step * (a draw from [0, spread])
  std::int64_t step;
  std::int64_t spread;
  bool wraps;             // sums can exceed 64 bits: only the modular form applies
};

class ReduceTest : public testing::TestWithParam<ShapeCase> {};

// Each weight is base + scale * q modulo 2^64 (exactly when exact), the q
// start at 0, and every sum the brute force reaches is among the targets
// named for it, each of which stands for the target.
TEST_P(ReduceTest, KeepsEverySumOfAFixedCount) {
  const ShapeCase& c = GetParam();
  std::mt19937_64 random(61);
  for (int round = 0; round < 60; ++round) {
    const int n = 2 + static_cast<int>(random() % 11);
    std::vector<std::int64_t> w = random_weights(random, n, 0, c.spread);
    for (auto& x : w) {
      x = static_cast<std::int64_t>(static_cast<std::uint64_t>(c.base) +
                                    static_cast<std::uint64_t>(c.step) * static_cast<std::uint64_t>(x));
    }
    w[0] = c.base;  // not all equal, at least most of the time
    w[1] = static_cast<std::int64_t>(static_cast<std::uint64_t>(c.base) + static_cast<std::uint64_t>(c.step));
    ReducedItems reduced;
    ASSERT_TRUE(c.wraps ? reduce_modular(items_of(w), reduced) : reduce_exact(items_of(w), reduced));
    std::int64_t least = kMax;
    for (int i = 0; i < n; ++i) {
      least = std::min(least, reduced.q[i]);
      const WideSum rebuilt = reduced.base + static_cast<WideSum>(reduced.scale) * reduced.q[i];
      if (reduced.exact) {
        EXPECT_TRUE(rebuilt == w[static_cast<std::size_t>(i)]);
      } else {
        EXPECT_EQ(static_cast<std::uint64_t>(rebuilt), static_cast<std::uint64_t>(w[static_cast<std::size_t>(i)]));
      }
    }
    EXPECT_EQ(least, 0);
    EXPECT_EQ(reduced.scale, static_cast<std::uint64_t>(c.step));
    const int size = static_cast<int>(random() % static_cast<std::uint64_t>(n + 1));
    std::uint64_t target = planted_total(random, w, size);
    if (round % 3 == 1) target += static_cast<std::uint64_t>(c.step);
    if (round % 3 == 2) target += 1;
    const ReducedTargets targets = reduced_targets(reduced, size, target);
    if (brute_reaches(w, size, target)) {
      EXPECT_GT(targets.count, 0) << "round " << round;
    }
    for (WideSum t = 0; t < targets.count && t < 4; ++t) {
      const WideSum q = targets.first + t * targets.step;
      const WideSum sum = static_cast<WideSum>(size) * reduced.base + static_cast<WideSum>(reduced.scale) * q;
      EXPECT_EQ(static_cast<std::uint64_t>(sum), target) << "round " << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReduceTest,
    testing::Values(ShapeCase{"ClusteredHigh", 1000000000, 1, 195, false},
                    ShapeCase{"CommonDivisor", -5000000, 1000, 60, false},
                    ShapeCase{"SharedResidueWrapping", 123456789, std::int64_t{1} << 58, 31, true},
                    ShapeCase{"ResiduesAcrossTheWrap", kMax - 40, 1, 100, true}));

TEST(ReduceTest, EqualWeightsAreLeftToTheBounds) {
  const std::vector<std::int64_t> w(5, 7);
  ReducedItems reduced;
  EXPECT_FALSE(reduce_exact(items_of(w), reduced));
  EXPECT_FALSE(reduce_modular(items_of(w), reduced));
}

}  // namespace
}  // namespace checker
