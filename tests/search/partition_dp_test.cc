/*
 * Checks the dynamic-programming search against brute force: dp_largest_in takes a size and a low
 * and high total and reports the largest reachable sum in that range, with a witness of the size
 * asked. Exact targets are asked with low equal to high, a fixed range shows which sum is picked,
 * many items exercise the witness through checkpoints, and dp_suits must decline weights that span
 * too widely.
 */
#include "partition_dp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "partition_brute_force.h"

namespace checker {
namespace {

// Each exact target the brute force reaches the search reaches, with a
// witness, and each it does not the search proves absent.
TEST(DpTest, AgreesWithBruteForce) {
  std::mt19937_64 random(21);
  for (int round = 0; round < 300; ++round) {
    const int n = static_cast<int>(random() % 15);
    // Odd rounds move all weights near -10^12, keeping their span at 60, so sums far from zero are
    // tested too.
    const std::int64_t base = round % 2 == 0 ? 0 : -1000000000000LL;
    const std::vector<std::int64_t> w = random_weights(random, n, base - 30, base + 30);
    const int size = static_cast<int>(random() % static_cast<std::uint64_t>(n + 1));
    const std::uint64_t planted = planted_total(random, w, size);
    // One round in four adds 1 to the planted total, which may make it unreachable; brute force
    // decides which outcome is right.
    const WideSum target = static_cast<std::int64_t>(planted) + (round % 4 == 1 ? 1 : 0);
    ItemSet witness;
    WideSum sum = 0;
    const SearchOutcome result = dp_largest_in(items_of(w), size, target, target, SearchLimits{}, witness, sum);
    ASSERT_NE(result, SearchOutcome::unknown);
    const bool reachable = brute_reaches(w, size, static_cast<std::uint64_t>(static_cast<std::int64_t>(target)));
    EXPECT_EQ(result == SearchOutcome::found, reachable) << "round " << round;
    if (result == SearchOutcome::found) {
      EXPECT_TRUE(sum == target);
      EXPECT_EQ(witness.count(), size);
      EXPECT_TRUE(exact_sum(items_of(w), witness) == target);
    }
  }
}

// With low 34 and high 49 the largest two-item sum is 44 (4 + 40). Nothing lies in 45 to 49, and
// 22 is below the lightest pair, 23.
TEST(DpTest, FindsTheLargestSumInARange) {
  const std::vector<std::int64_t> w = {10, 13, 20, 31, 40};
  ItemSet witness;
  WideSum sum = 0;
  // Two items: 23, 30, 33, 41, 44, 50, 51, 53, 60, 71.
  ASSERT_EQ(dp_largest_in(items_of(w), 2, 34, 49, SearchLimits{}, witness, sum), SearchOutcome::found);
  EXPECT_TRUE(sum == 44);
  EXPECT_TRUE(exact_sum(items_of(w), witness) == 44);
  EXPECT_EQ(dp_largest_in(items_of(w), 2, 45, 49, SearchLimits{}, witness, sum), SearchOutcome::absent);
  EXPECT_EQ(dp_largest_in(items_of(w), 2, 0, 22, SearchLimits{}, witness, sum), SearchOutcome::absent);
}

// Many items whose span is small: checkpoints carry the witness back.
TEST(DpTest, WitnessThroughCheckpoints) {
  std::mt19937_64 random(22);
  // 100 weights within 5000 to 6000 and 50 chosen: a wide search whose sums stay within a narrow
  // band.
  const std::vector<std::int64_t> w = random_weights(random, 100, 5000, 6000);
  const std::uint64_t planted = planted_total(random, w, 50);
  ItemSet witness;
  WideSum sum = 0;
  const WideSum target = static_cast<std::int64_t>(planted);
  ASSERT_EQ(dp_largest_in(items_of(w), 50, target, target, SearchLimits{}, witness, sum), SearchOutcome::found);
  EXPECT_EQ(witness.count(), 50);
  EXPECT_TRUE(exact_sum(items_of(w), witness) == target);
}

TEST(DpTest, DeclinesAWideSpan) {
  // A span of INT64_MAX / 2 among four weights is far too wide for a table over sums.
  const std::vector<std::int64_t> w = {0, std::numeric_limits<std::int64_t>::max() / 2, 1, 2};
  EXPECT_FALSE(dp_suits(items_of(w), 2, std::numeric_limits<std::int64_t>::max() / 2, SearchLimits{}));
}

}  // namespace
}  // namespace checker
