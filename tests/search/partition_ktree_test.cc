#include "partition_ktree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "case_name.h"
#include "partition_brute_force.h"
#include "search_doubles.h"

namespace checker {
namespace {

struct DenseCase {
  const char* name;
  int n;
  std::int64_t low, high;
};

class KtreeTest : public testing::TestWithParam<DenseCase> {};

// Planted selections in instances with many solutions: the witness found
// has the right size and sum (not necessarily the planted one).
TEST_P(KtreeTest, FindsAWitnessWhereSolutionsAbound) {
  const DenseCase& c = GetParam();
  std::mt19937_64 random(31);
  const std::vector<std::int64_t> w = random_weights(random, c.n, c.low, c.high);
  const TotalGoal goal{c.n / 2, planted_total(random, w, c.n / 2)};
  ItemSet witness;
  int which = -1;
  ASSERT_EQ(ktree_find_total(items_of(w), &goal, 1, SearchLimits{}, witness, which), SearchOutcome::found);
  EXPECT_EQ(which, 0);
  EXPECT_EQ(witness.count(), goal.size);
  EXPECT_EQ(modular_sum(items_of(w), witness), goal.target);
}

INSTANTIATE_TEST_SUITE_P(Cases, KtreeTest,
                         testing::Values(DenseCase{"ContestWeights104", 104, -1000000000, 1000000000},
                                         DenseCase{"ContestWeights50", 50, 1, 1000000000},
                                         DenseCase{"TwelveDigits", 104, 1, 1000000000000LL},
                                         DenseCase{"OddCount", 77, 1, 1000000}));

// Full 64-bit weights, where only the random search finds a witness: the
// joined lists are shared by the threads, and the witness is the one a
// single thread finds, whatever the threads' timing.
TEST(KtreeTest, ThreadsShareTheWorkAndAgreeWithOneThread) {
  std::mt19937_64 random(33);
  const std::vector<std::int64_t> w =
      random_weights(random, 96, std::numeric_limits<std::int64_t>::min(),
                     std::numeric_limits<std::int64_t>::max());
  const TotalGoal goal{48, planted_total(random, w, 48)};
  ItemSet witnesses[2];
  StandardWorkers workers;
  for (unsigned threads : {1U, 2U}) {
    SearchLimits limits;
    limits.threads = threads;
    limits.workers = &workers;
    int which = -1;
    ItemSet& witness = witnesses[threads - 1];
    ASSERT_EQ(ktree_find_total(items_of(w), &goal, 1, limits, witness, which), SearchOutcome::found);
    EXPECT_EQ(witness.count(), goal.size);
    EXPECT_EQ(modular_sum(items_of(w), witness), goal.target);
  }
  EXPECT_EQ(witnesses[0].bits[0], witnesses[1].bits[0]);
  EXPECT_EQ(witnesses[0].bits[1], witnesses[1].bits[1]);
}

// Weights that all leave the same remainder modulo 2^12: every sum of c
// of them has fixed low bits, which the joins must agree on rather than
// draw at random (else nearly every join finds nothing).
TEST(KtreeTest, SharedLowBitsAreJoinedOnAsTheyAre) {
  std::mt19937_64 random(34);
  std::vector<std::int64_t> w = random_weights(random, 90, -(std::int64_t{1} << 50),
                                               std::int64_t{1} << 50);
  for (auto& x : w) x = x / 4096 * 4096 + 5;
  const TotalGoal goal{45, planted_total(random, w, 45)};
  ItemSet witness;
  int which = -1;
  ASSERT_EQ(ktree_find_total(items_of(w), &goal, 1, SearchLimits{}, witness, which), SearchOutcome::found);
  EXPECT_EQ(witness.count(), goal.size);
  EXPECT_EQ(modular_sum(items_of(w), witness), goal.target);
}

// Of two goals, the one that can be met is.
TEST(KtreeTest, TriesEveryGoal) {
  std::mt19937_64 random(32);
  const std::vector<std::int64_t> w = random_weights(random, 60, 0, 1000000);
  const TotalGoal goals[2] = {{30, 1}, {31, planted_total(random, w, 31)}};
  ItemSet witness;
  int which = -1;
  ASSERT_EQ(ktree_find_total(items_of(w), goals, 2, SearchLimits{}, witness, which), SearchOutcome::found);
  EXPECT_EQ(which, 1);
  EXPECT_EQ(modular_sum(items_of(w), witness), goals[1].target);
}

// An odd count asks for n/2 and n - n/2 items: a selection found for the
// other total (W - target) is turned into its other side, and must be
// reported against the goal it meets.
TEST(KtreeTest, ReportsTheGoalAnOtherSideMeets) {
  std::mt19937_64 random(36);  // an instance whose first witness comes that way
  const std::vector<std::int64_t> w =
      random_weights(random, 91, std::numeric_limits<std::int64_t>::min(),
                     std::numeric_limits<std::int64_t>::max());
  const std::uint64_t target = planted_total(random, w, 46);
  const TotalGoal goals[2] = {{45, target}, {46, target}};
  ItemSet witness;
  int which = -1;
  ASSERT_EQ(ktree_find_total(items_of(w), goals, 2, SearchLimits{}, witness, which), SearchOutcome::found);
  ASSERT_TRUE(which == 0 || which == 1);
  EXPECT_EQ(witness.count(), goals[which].size);
  EXPECT_EQ(modular_sum(items_of(w), witness), target);
}

// Never claims absence: an impossible goal ends as unknown.
TEST(KtreeTest, GivesUpWithoutGuessing) {
  const std::vector<std::int64_t> w(40, 2);
  const TotalGoal goal{20, 41};
  ItemSet witness;
  int which = -1;
  EXPECT_EQ(ktree_find_total(items_of(w), &goal, 1, SearchLimits{}, witness, which), SearchOutcome::unknown);
}

// Weights that share their residue modulo 2^58: every pair of sums agrees
// on the low bits a join is made on, so one join meets nearly every pair
// of the lists. It must keep asking the deadline as it goes.
std::vector<std::int64_t> shared_residue_weights(int n) {
  std::mt19937_64 random(37);
  std::vector<std::int64_t> w = random_weights(random, n, -32, 31);
  const std::uint64_t residue = random() >> 6;
  for (auto& x : w) {
    x = static_cast<std::int64_t>(residue + (static_cast<std::uint64_t>(x) << 58));
  }
  return w;
}

TEST(KtreeTest, AsksTheDeadlineInsideAJoin) {
  const std::vector<std::int64_t> w = shared_residue_weights(48);
  // A residue no 24 of them reach: the search cannot end early.
  const TotalGoal goal{24, static_cast<std::uint64_t>(w[0]) * 24 + 1};
  CountingDeadline never(~std::uint64_t{0});
  SearchLimits limits;
  limits.deadline = &never;
  ItemSet witness;
  int which = -1;
  EXPECT_EQ(ktree_find_total(items_of(w), &goal, 1, limits, witness, which, 1), SearchOutcome::unknown);
  // Each join meets about 2^18 pairs; asked once per join, it would be
  // asked a few hundred times in all.
  EXPECT_GT(never.asked(), 2000U);
}

}  // namespace
}  // namespace checker
