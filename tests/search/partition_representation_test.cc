#include "partition_representation.h"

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


struct PlantedCase {
  const char* name;
  int n;
  std::int64_t low, high;
};

class RepresentationTest : public testing::TestWithParam<PlantedCase> {};

// n random 64-bit weights and the total of a planted half, from `seed`.
struct PlantedHalf {
  std::vector<std::int64_t> w;
  TotalGoal goal;
};
PlantedHalf planted_half(std::uint64_t seed, int n) {
  std::mt19937_64 random(seed);
  PlantedHalf planted;
  planted.w = random_weights(random, n, -kMax, kMax);
  planted.goal = TotalGoal{n / 2, planted_total(random, planted.w, n / 2)};
  return planted;
}

// The first trial drawn from `seed`, on `threads` threads.
SearchOutcome first_trial(const std::vector<std::int64_t>& w, const TotalGoal& goal, std::uint64_t seed,
                   unsigned threads, ItemSet& witness) {
  StandardWorkers workers;
  SearchLimits limits;
  limits.seed = seed;
  limits.threads = threads;
  limits.workers = &workers;
  int which = -1;
  return representation_find_total(items_of(w), &goal, 1, limits, witness, which, 1);
}

// How many of the first trials drawn from seeds 0 to seeds - 1 meet the
// planted half; each witness found is checked.
int first_trials_found(const PlantedHalf& planted, std::uint64_t seeds) {
  int found = 0;
  for (std::uint64_t seed = 0; seed < seeds; ++seed) {
    ItemSet witness;
    if (first_trial(planted.w, planted.goal, seed, 2, witness) == SearchOutcome::found) {
      ++found;
      EXPECT_EQ(witness.count(), planted.goal.size);
      EXPECT_EQ(modular_sum(items_of(planted.w), witness), planted.goal.target);
    }
  }
  return found;
}

// A planted selection is found, both sizes asked for odd counts; the
// witness has a size asked and the total. Small weights make trials force
// items in and out.
TEST_P(RepresentationTest, FindsPlantedSelections) {
  const PlantedCase& c = GetParam();
  std::mt19937_64 random(61);
  for (int round = 0; round < 3; ++round) {
    const std::vector<std::int64_t> w = random_weights(random, c.n, c.low, c.high);
    const std::uint64_t total = planted_total(random, w, c.n - c.n / 2 - round % 2 * (c.n % 2));
    const TotalGoal goals[2] = {{c.n / 2, total}, {c.n - c.n / 2, total}};
    ItemSet witness;
    int which = -1;
    StandardWorkers workers;
    SearchLimits limits;
    limits.threads = 2;
    limits.workers = &workers;
    ASSERT_EQ(representation_find_total(items_of(w), goals, c.n % 2 == 0 ? 1 : 2, limits, witness, which),
              SearchOutcome::found)
        << "round " << round;
    ASSERT_GE(which, 0);
    EXPECT_EQ(witness.count(), goals[which].size);
    EXPECT_EQ(modular_sum(items_of(w), witness), total);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RepresentationTest,
                         testing::Values(PlantedCase{"Twelve", 12, -kMax, kMax},
                                         PlantedCase{"SeventeenOdd", 17, -kMax, kMax},
                                         PlantedCase{"ThirtyOne", 31, -kMax, kMax},
                                         PlantedCase{"FortyFour", 44, -kMax, kMax},
                                         PlantedCase{"ForcedSmallWeights", 40, 1, 1000000},
                                         PlantedCase{"ForcedEvenQuarters", 66, 1, 1000000000000LL}));

// Which shapes the trials take: density about one, and with sums as wide
// as 64 bits up to about 89 items, where the k-tree search's rounds lose
// their luck, and past that with weights as wide; not plentiful
// selections of narrower sums, where its quick rounds end in milliseconds.
TEST(RepresentationTest, SuitsTheBandOfWideSums) {
  struct Shape {
    int n;
    std::int64_t low, high;
    bool suits;
  };
  const Shape shapes[] = {{50, -kMax, kMax, true},          {76, -kMax, kMax, true},
                          {88, -kMax, kMax, true},          {104, -kMax, kMax, true},
                          {96, -(1LL << 55), 1LL << 55, false}, {50, 1, 1000000000, false},
                          {4, -kMax, kMax, false}};
  std::mt19937_64 random(69);
  for (const Shape& shape : shapes) {
    const std::vector<std::int64_t> w = random_weights(random, shape.n, shape.low, shape.high);
    EXPECT_EQ(representation_suits(measure_shape(items_of(w), shape.n / 2)), shape.suits) << shape.n << " items";
  }
}

// Never a wrong witness: where brute force finds no selection, neither
// does the search; where it finds one, the search's is checked.
TEST(RepresentationTest, WitnessesAreAlwaysRight) {
  std::mt19937_64 random(63);
  for (int round = 0; round < 60; ++round) {
    const int n = 8 + static_cast<int>(random() % 10);
    const std::vector<std::int64_t> w = random_weights(random, n, -9, 9);
    const std::uint64_t total = static_cast<std::uint64_t>(random() % 30) - 15;
    const TotalGoal goals[2] = {{n / 2, total}, {n - n / 2, total}};
    ItemSet witness;
    int which = -1;
    const SearchOutcome result =
        representation_find_total(items_of(w), goals, n % 2 == 0 ? 1 : 2, SearchLimits{}, witness, which, 8);
    EXPECT_NE(result, SearchOutcome::absent);
    if (!brute_half_reaches(w, total)) {
      EXPECT_EQ(result, SearchOutcome::unknown) << "round " << round;
    }
    if (result == SearchOutcome::found) {
      EXPECT_EQ(witness.count(), goals[which].size) << "round " << round;
      EXPECT_EQ(modular_sum(items_of(w), witness), total) << "round " << round;
    }
  }
}

// A trial's steps are cut into parts that run on threads of their own or
// in turn on one: each trial ends the same either way, witness and all.
// Lists this long are joined on two threads.
TEST(RepresentationTest, ThreadsAgreeWithOneThread) {
  const auto [w, goal] = planted_half(65, 52);
  int found = 0;
  for (std::uint64_t seed = 0; seed < 12; ++seed) {
    SearchOutcome results[2];
    ItemSet witnesses[2];
    for (unsigned threads : {1U, 2U}) {
      results[threads - 1] = first_trial(w, goal, seed, threads, witnesses[threads - 1]);
    }
    ASSERT_EQ(results[0], results[1]) << "seed " << seed;
    EXPECT_EQ(witnesses[0].bits[0], witnesses[1].bits[0]) << "seed " << seed;
    EXPECT_EQ(witnesses[0].bits[1], witnesses[1].bits[1]) << "seed " << seed;
    found += results[0] == SearchOutcome::found ? 1 : 0;
  }
  // Nearly all of these trials meet the target (12 of 12), so witnesses
  // are compared, not only misses.
  EXPECT_GE(found, 8);
}

// Where 84 random 64-bit weights hold some 2^17 selections for any total,
// a trial forces items in or out but keeps many solutions among the rest,
// and meets one in over half its draws (9 of these 18, 13 of the first
// 24); keeping one or two, it met one in 4 (or, with counts taken in
// multiples of four, 8 of 24, 5 of these 18). Each trial takes most of a
// second, so 18 draws and a bar of 8: a change that meets one in three
// passes it with odds 0.22 (a bar of 10 of 24 gave 0.25), one in six with
// 0.005 (0.003), and a search that meets one in two fails it with 0.15.
TEST(RepresentationTest, TrialsKeepManySolutionsWhereTheyAbound) {
  EXPECT_GE(first_trials_found(planted_half(73, 84), 18), 8);
}

// Where the lists leave memory to spare, a lower r1 keeps more ways to
// write a selection as two halves: at 52 random 64-bit weights nearly
// every first trial meets a planted half (15 of these 16), against a
// third of them (5) with r1 at the bits of those ways.
TEST(RepresentationTest, TrialsSpendSpareMemoryOnMoreWays) {
  EXPECT_GE(first_trials_found(planted_half(89, 52), 16), 12);
}

// Past 64 free items a list entry keeps the items from the 65th on in its
// key's known low bits. At 68 random 64-bit weights a trial keeps 66 free
// items, and the first trial drawn from seed 10 meets the target with a
// selection holding the 65th and 66th (found by trying seeds): it is found
// only if those items survive every list. Should the drawing of trials
// change, pick another seed whose first trial does that.
TEST(RepresentationTest, FindsSelectionsHoldingFreeItemsPastTheSixtyFourth) {
  const auto [w, goal] = planted_half(71, 68);
  ItemSet witness;
  ASSERT_EQ(first_trial(w, goal, 10, 2, witness), SearchOutcome::found);
  EXPECT_EQ(witness.count(), 34);
  EXPECT_EQ(modular_sum(items_of(w), witness), goal.target);
}

// At 100 random 64-bit weights a trial takes 32 of 75 free items, not 28
// of 78: past 64 free items the quarters' targets need more bits than a
// half has ways to be written as two quarters, and such trials met the
// target about a tenth as often (none of these 6 first trials; 4 now, and
// 6 of the first 8). A bar of 3 of 6 passes a search that meets it one
// time in 13 with odds 0.007 (3 of 8 gave 0.018), and fails one that meets
// it three times in four with 0.04.
TEST(RepresentationTest, TrialsPastEightyEightItemsKeepTheirWaysToWriteAHalf) {
  EXPECT_GE(first_trials_found(planted_half(79, 100), 6), 3);
}

// Weights that all leave one remainder modulo 2^z: every selection of a
// size leaves the same low bits, so a trial whose random targets set those
// bits otherwise would miss every solution. They are found as readily as
// any others, and a total whose low bits no selection leaves is never
// claimed.
TEST(RepresentationTest, FindsSelectionsOfWeightsSharingLowBits) {
  for (const int shift : {3, 12}) {
    auto [w, goal] = planted_half(83, 48);
    for (std::int64_t& x : w) x = static_cast<std::int64_t>((static_cast<std::uint64_t>(x) << shift) + 5);
    goal.target = (goal.target << shift) + 24 * 5;
    ItemSet witness;
    int which = -1;
    SearchLimits limits;
    ASSERT_EQ(representation_find_total(items_of(w), &goal, 1, limits, witness, which, 8), SearchOutcome::found)
        << shift << " shared bits";
    EXPECT_EQ(witness.count(), 24);
    EXPECT_EQ(modular_sum(items_of(w), witness), goal.target);
    const TotalGoal unreachable{24, goal.target + 1};
    EXPECT_EQ(representation_find_total(items_of(w), &unreachable, 1, limits, witness, which, 8), SearchOutcome::unknown);
  }
}

// The deadline is asked inside a trial's joins, not only between trials:
// a trial that finds the witness on its own is cut short when the
// deadline passes after the first question.
TEST(RepresentationTest, DeadlineStopsATrialInsideItsJoins) {
  const auto [w, goal] = planted_half(67, 52);
  ItemSet witness;
  int which = -1;
  int first_trial = 0;  // the first seed whose first trial finds the witness
  SearchLimits limits;
  for (; first_trial < 64; ++first_trial) {
    limits.seed = static_cast<std::uint64_t>(first_trial);
    if (representation_find_total(items_of(w), &goal, 1, limits, witness, which, 1) == SearchOutcome::found) break;
  }
  ASSERT_LT(first_trial, 64);
  CountingDeadline deadline(1);
  limits.deadline = &deadline;
  EXPECT_EQ(representation_find_total(items_of(w), &goal, 1, limits, witness, which, 1), SearchOutcome::unknown);
}

}  // namespace
}  // namespace checker
