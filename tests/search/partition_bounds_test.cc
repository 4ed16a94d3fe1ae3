#include "partition_bounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "case_name.h"
#include "partition_brute_force.h"

namespace checker {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct BoundCase {
  const char* name;
  std::vector<std::int64_t> w;
  int size;
  std::uint64_t target;
  unsigned proofs;
};

class BoundsTest : public testing::TestWithParam<BoundCase> {};

TEST_P(BoundsTest, ExcludesExactlyWhatItCanProve) {
  const BoundCase& c = GetParam();
  EXPECT_EQ(bound_excludes_total(items_of(c.w), c.size, c.target), c.proofs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsTest,
    testing::Values(
        BoundCase{"Reachable", {1, 2, 3, 4}, 2, 5, kProofNone},
        BoundCase{"AboveTheHeaviest", {1, 2, 3, 4}, 2, 8, kProofRange},
        BoundCase{"BelowTheLightest", {1, 2, 3, 4}, 2, 2, kProofRange},
        BoundCase{"NegativeTargetBelow", {-5, 1, 2}, 1, static_cast<std::uint64_t>(-6), kProofRange},
        BoundCase{"EvenWeightsOddTarget", {2, 4, 6, 8}, 2, 7, kProofModular},
        BoundCase{"CommonDivisorThree", {3, 6, 9, 12}, 2, 10, kProofModular},
        BoundCase{"ShiftedDivisor", {1, 4, 7, 10}, 2, 9, kProofModular},
        BoundCase{"ShiftedDivisorReachable", {1, 4, 7, 10}, 2, 11, kProofNone},
        BoundCase{"AllEqual", {5, 5, 5}, 1, 6, kProofRange | kProofModular},
        // Sums that wrap: the range spans 2^64, the power of two still holds.
        BoundCase{"WrappingPowerOfTwo", {kMin, kMax - 1, 2, 4}, 2, 3, kProofModular},
        BoundCase{"WrappingReachable", {kMax, kMax, 1, 3}, 2,
                  static_cast<std::uint64_t>(kMax) * 2, kProofNone}));

// The modulus a modular bound gives: a power of two shared by every
// difference of two weights, else their greatest common divisor; none
// (0) when all weights are equal.
TEST(BoundsTest, ModularBoundNamesItsModulus) {
  struct Case {
    std::vector<std::int64_t> w;
    int size;
    std::uint64_t target;
    bool excludes;
    std::uint64_t modulus;
  };
  const Case cases[] = {{{2, 4, 6, 8}, 2, 7, true, 2},  {{1, 5, 9, 13}, 2, 12, true, 4},
                        {{3, 6, 9, 12}, 2, 8, true, 3}, {{5, 5, 5, 5}, 2, 9, true, 0},
                        {{1, 2, 3, 4}, 2, 5, false, 0}, {{3, 6, 9, 12}, 2, 9, false, 0}};
  for (const Case& c : cases) {
    const ModularBound bound = modular_bound(items_of(c.w), c.size, c.target);
    EXPECT_EQ(bound.excludes, c.excludes) << c.target;
    EXPECT_EQ(bound.modulus, c.modulus) << c.target;
  }
}

TEST(BoundsTest, SizeRangeIsLightestAndHeaviest) {
  const std::vector<std::int64_t> w = {7, -3, 10, 0, 2};
  const SumRange range = size_range(items_of(w), 2);
  EXPECT_TRUE(range.low == -3);
  EXPECT_TRUE(range.high == 17);
}

TEST(BoundsTest, WrapIsToldApart) {
  EXPECT_TRUE(sums_never_wrap(items_of({kMax, -1, kMin + 1})));
  EXPECT_FALSE(sums_never_wrap(items_of({kMax, 1})));
  EXPECT_FALSE(sums_never_wrap(items_of({kMin, -1})));
}

// Whatever a bound excludes, no selection reaches.
TEST(BoundsTest, NeverExcludesAReachableTotal) {
  std::mt19937_64 random(7);
  for (int round = 0; round < 400; ++round) {
    const int n = 1 + static_cast<int>(random() % 10);
    const std::int64_t scale = round % 2 == 0 ? 6 : kMax;
    std::vector<std::int64_t> w = random_weights(random, n, -scale, scale);
    if (round % 3 == 0) {
      for (auto& x : w) x = x / 4 * 4 + 1;  // a shared residue
    }
    const int size = static_cast<int>(random() % static_cast<std::uint64_t>(n + 1));
    const std::uint64_t target = round % 2 == 0 ? random() % 40 - 20 : random();
    if (bound_excludes_total(items_of(w), size, target) != kProofNone) {
      EXPECT_FALSE(brute_reaches(w, size, target)) << "round " << round;
    }
  }
}

// The extreme items' bound never passes the optimum, and meets it where
// one heavy item outweighs what the light ones can balance.
TEST(ExtremeItemGapTest, NeverPassesTheOptimumAndMeetsItOnAHeavyItem) {
  std::mt19937_64 random(104);
  int met = 0;
  for (int round = 0; round < 200; ++round) {
    const int n = 2 + static_cast<int>(random() % 15);
    std::vector<std::int64_t> w = random_weights(random, n - 1, round % 4 == 0 ? -100 : 1, 100);
    std::int64_t rest = 0;
    for (auto x : w) rest += x;
    w.push_back(rest / 2 + static_cast<std::int64_t>(random() % 100));  // heavy
    const WideSum bound = extreme_item_gap(items_of(w));
    const WideSum best = brute_most_even(w);
    EXPECT_LE(bound, best) << "round " << round;
    met += bound == best && bound > 1 ? 1 : 0;
  }
  EXPECT_GT(met, 20);
  // The side holding 10 weighs at least 10 + 1 + 1 = 12, the other at
  // most 2 + 3 + 4 = 9.
  EXPECT_TRUE(extreme_item_gap(items_of({10, 1, 2, 3, 4, 1})) == 3);
}

// The extreme selections are found by their totals, with a witness of
// the size asked; a total none of them has is left to the search.
TEST(ExtremeSelectionTest, FindsEachExtremeSelection) {
  const std::vector<std::int64_t> w = {50, 1, 7, 3, 9, 2};  // sorted: 1 2 3 7 9 50
  const struct {
    int size;
    std::uint64_t target;
    bool found;
  } cases[] = {
      {3, 1 + 2 + 3, true},   // the lightest
      {3, 50 + 9 + 7, true},  // the heaviest
      {3, 50 + 1 + 2, true},  // the heaviest item with the lightest others
      {3, 1 + 50 + 9, true},  // the lightest with the heaviest others
      {3, 2 + 3 + 7, true},   // the lightest others without the lightest
      {3, 3 + 7 + 9, true},   // the heaviest others without the heaviest
      {3, 1 + 3 + 9, false},
      {0, 0, false},
  };
  for (const auto& c : cases) {
    ItemSet witness;
    EXPECT_EQ(extreme_selection(items_of(w), c.size, c.target, witness), c.found) << c.target;
    if (c.found) {
      EXPECT_EQ(witness.count(), c.size);
      EXPECT_EQ(modular_sum(items_of(w), witness), c.target);
    }
  }
}

}  // namespace
}  // namespace checker
