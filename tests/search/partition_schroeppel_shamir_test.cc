#include "partition_schroeppel_shamir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "partition_brute_force.h"
#include "search_doubles.h"

namespace checker {
namespace {


struct Question {
  TotalGoal goals[2];
  int count;
};

// n/2 and n - n/2 items (one goal when they are equal), one total.
Question half_question(int n, std::uint64_t total) {
  Question q{{{n / 2, total}, {n - n / 2, total}}, n % 2 == 0 ? 1 : 2};
  return q;
}

// Every answer agrees with brute force, on small weights (many equal
// sums, so counts matter) and full 64-bit ones (sums wrap), planted and
// random totals, odd and even counts, one thread and two.
TEST(SchroeppelShamirTest, AgreesWithBruteForce) {
  std::mt19937_64 random(51);
  for (int round = 0; round < 240; ++round) {
    const int n = 1 + static_cast<int>(random() % 18);
    const std::int64_t scale = round % 3 == 0 ? kMax : 9;
    const std::vector<std::int64_t> w = random_weights(random, n, -scale, scale);
    const std::uint64_t total = round % 2 == 0 ? planted_total(random, w, n / 2 + round % 4 / 2 * (n % 2))
                                               : static_cast<std::uint64_t>(random() % 40) - 20;
    const Question q = half_question(n, total);
    StandardWorkers workers;
    SearchLimits limits;
    limits.threads = round % 2 == 0 ? 1U : 2U;
    limits.workers = &workers;
    ItemSet witness;
    int which = -1;
    const SearchOutcome result = schroeppel_shamir_find_total(items_of(w), q.goals, q.count, limits, witness, which);
    ASSERT_NE(result, SearchOutcome::unknown) << "round " << round;
    EXPECT_EQ(result == SearchOutcome::found, brute_half_reaches(w, total)) << "round " << round;
    if (result == SearchOutcome::found) {
      ASSERT_GE(which, 0);
      EXPECT_EQ(witness.count(), q.goals[which].size) << "round " << round;
      EXPECT_EQ(modular_sum(items_of(w), witness), total) << "round " << round;
    }
  }
}

// Past meet-in-the-middle's reach: a random 64-bit total is proved out of
// reach, a planted one found, and the witness is the same on one thread
// or two.
TEST(SchroeppelShamirTest, DecidesFortyFourItems) {
  std::mt19937_64 random(53);
  const std::vector<std::int64_t> w = random_weights(random, 44, -kMax, kMax);
  const Question absent = half_question(44, random());
  ItemSet witness;
  int which = -1;
  StandardWorkers workers;
  SearchLimits limits;
  limits.threads = 2;
  limits.workers = &workers;
  EXPECT_EQ(schroeppel_shamir_find_total(items_of(w), absent.goals, absent.count, limits, witness, which),
            SearchOutcome::absent);

  const Question planted = half_question(44, planted_total(random, w, 22));
  ItemSet witnesses[2];
  for (unsigned threads : {1U, 2U}) {
    limits.threads = threads;
    ASSERT_EQ(schroeppel_shamir_find_total(items_of(w), planted.goals, planted.count, limits,
                                           witnesses[threads - 1], which),
              SearchOutcome::found);
    EXPECT_EQ(witnesses[threads - 1].count(), 22);
    EXPECT_EQ(modular_sum(items_of(w), witnesses[threads - 1]), planted.goals[0].target);
  }
  EXPECT_EQ(witnesses[0].bits[0], witnesses[1].bits[0]);
}

TEST(SchroeppelShamirTest, DeclinesTooManyItems) {
  std::vector<std::int64_t> w(65, 1);
  EXPECT_FALSE(schroeppel_shamir_suits(measure_shape(items_of(w), 32)));
  const Question q = half_question(65, 32);
  ItemSet witness;
  int which = -1;
  EXPECT_EQ(schroeppel_shamir_find_total(items_of(w), q.goals, q.count, SearchLimits{}, witness, which),
            SearchOutcome::unknown);
}

}  // namespace
}  // namespace checker
