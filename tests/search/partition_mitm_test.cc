/*
 * Checks the meet-in-the-middle search. mitm_find_total takes several size-and-total goals at
 * once, compared modulo 2^64, and reports found with a witness and the goal met, or absent;
 * mitm_most_even gives the smallest difference for a side of n/2 items. A table that exceeds the
 * memory limit must give unknown, never absent.
 */
#include "partition_mitm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "partition_brute_force.h"

namespace checker {
namespace {


// Small weights (many collisions) and full 64-bit weights (sums wrap).
TEST(MitmTest, AgreesWithBruteForce) {
  std::mt19937_64 random(11);
  for (int round = 0; round < 300; ++round) {
    const int n = static_cast<int>(random() % 15);
    // In one round in three the weights span the full 64-bit range, so sums wrap and are checked
    // with modular_sum.
    const std::int64_t scale = round % 3 == 0 ? kMax : 20;
    const std::vector<std::int64_t> w = random_weights(random, n, -scale, scale);
    const int size = static_cast<int>(random() % static_cast<std::uint64_t>(n + 1));
    // Odd rounds draw a target in -30 to 29, stored in two's complement as an unsigned total.
    const std::uint64_t target =
        round % 2 == 0 ? planted_total(random, w, size) : static_cast<std::uint64_t>(random() % 60 - 30);
    ItemSet witness;
    const TotalGoal goal{size, target};
    int which = -1;
    const SearchOutcome result = mitm_find_total(items_of(w), &goal, 1, SearchLimits{}, witness, which);
    ASSERT_NE(result, SearchOutcome::unknown);
    EXPECT_EQ(result == SearchOutcome::found, brute_reaches(w, size, target)) << "round " << round;
    if (result == SearchOutcome::found) {
      EXPECT_EQ(witness.count(), size);
      EXPECT_EQ(modular_sum(items_of(w), witness), target);
    }
  }
}

// Of two goals, one table answers both: the one that can be met is.
TEST(MitmTest, AnswersSeveralGoalsAtOnce) {
  const std::vector<std::int64_t> w = {1, 2, 4, 8, 16};
  // 7 is 1 + 2 + 4 and no two of these powers of two make it, so only the three-item goal, index
  // 1, is met. 31 needs all five items, so neither goal in the next check is met.
  const TotalGoal goals[2] = {{2, 7}, {3, 7}};
  ItemSet witness;
  int which = -1;
  ASSERT_EQ(mitm_find_total(items_of(w), goals, 2, SearchLimits{}, witness, which), SearchOutcome::found);
  EXPECT_EQ(which, 1);
  EXPECT_EQ(witness.count(), 3);
  const TotalGoal neither[2] = {{2, 31}, {3, 31}};
  EXPECT_EQ(mitm_find_total(items_of(w), neither, 2, SearchLimits{}, witness, which), SearchOutcome::absent);
}

TEST(MitmTest, MostEvenAgreesWithBruteForce) {
  std::mt19937_64 random(12);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + static_cast<int>(random() % 14);
    const std::vector<std::int64_t> w = random_weights(random, n, -1000, 1000000);
    ItemSet witness;
    WideSum difference = -1;
    ASSERT_EQ(mitm_most_even(items_of(w), n / 2, SearchLimits{}, witness, difference), SearchOutcome::found);
    EXPECT_TRUE(difference == brute_most_even(w)) << "round " << round;
    EXPECT_EQ(witness.count(), n / 2);
    WideSum total = 0;
    for (std::int64_t x : w) total += x;
    // The difference is the absolute value of twice the side's sum minus the total, whichever side
    // is the heavier.
    const WideSum gap = 2 * exact_sum(items_of(w), witness) - total;
    EXPECT_TRUE(gap == difference || -gap == difference);
  }
}

TEST(MitmTest, UnknownWhenTheTableDoesNotFit) {
  // Thirty equal weights and a 1024-byte limit: mitm_suits rejects this shape, and the search
  // answers unknown rather than claiming the goal absent.
  const std::vector<std::int64_t> w(30, 1);
  SearchLimits limits;
  limits.memory_bytes = 1024;
  ItemSet witness;
  const TotalGoal goal{15, 15};
  int which = -1;
  EXPECT_FALSE(mitm_suits(measure_shape(items_of(w), 0), limits));
  EXPECT_EQ(mitm_find_total(items_of(w), &goal, 1, limits, witness, which), SearchOutcome::unknown);
}

}  // namespace
}  // namespace checker
