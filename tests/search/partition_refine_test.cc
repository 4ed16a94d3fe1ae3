#include "partition_refine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "partition_brute_force.h"
#include "partition_differencing.h"

namespace checker {
namespace {

WideSum gap_to(const std::vector<std::int64_t>& w, const ItemSet& side, WideSum doubled_goal) {
  return split_gap(doubled_goal, exact_sum(items_of(w), side));
}

// Aimed at a total a side of 12 of 24 items reaches: every item is free in
// a round (fewer than kRefineFreeItems), so the first round finds it; aimed
// at an odd doubled goal, it ends one away. The side keeps its size, and
// the gap reported is the side's.
TEST(RefineTest, ReachesAReachableGoalAndKeepsTheSize) {
  std::mt19937_64 random(24);
  for (int round = 0; round < 20; ++round) {
    const std::vector<std::int64_t> w = random_weights(random, 24, -1000000, 1000000);
    ItemSet goal_side;
    ItemSet side;
    for (int i = 0; i < 12; ++i) side.add(i);
    std::vector<int> order(24);
    for (int i = 0; i < 24; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 0; i < 12; ++i) goal_side.add(order[static_cast<std::size_t>(i)]);
    for (const WideSum extra : {WideSum{0}, WideSum{1}}) {
      const WideSum doubled_goal = 2 * exact_sum(items_of(w), goal_side) + extra;
      ItemSet found = side;
      WideSum gap = gap_to(w, found, doubled_goal);
      ASSERT_TRUE(refine_toward(items_of(w), doubled_goal, SearchLimits{}, 0, found, gap))
          << "round " << round;
      EXPECT_TRUE(gap == extra);
      EXPECT_EQ(found.count(), 12);
      EXPECT_TRUE(gap_to(w, found, doubled_goal) == gap);
    }
  }
}

// Past kRefineFreeItems a round frees only some items: each round keeps
// the side or betters it, and the side always keeps its size.
TEST(RefineTest, NeverWorsensASideOfManyItems) {
  std::mt19937_64 random(90);
  const std::vector<std::int64_t> w = random_weights(random, 90, 1, std::int64_t{1} << 50);
  ItemSet side;
  for (int i = 0; i < 45; ++i) side.add(i);
  const WideSum total = exact_total(items_of(w));
  WideSum gap = gap_to(w, side, total);
  WideSum last = gap;
  for (int round = 0; round < 4; ++round) {
    refine_toward(items_of(w), total, SearchLimits{}, 1, side, gap);
    EXPECT_TRUE(gap <= last);
    EXPECT_TRUE(gap_to(w, side, total) == gap);
    EXPECT_EQ(side.count(), 45);
    last = gap;
  }
}

// One heavy item: its side with the lightest others, of n/2 items.
TEST(RefineTest, ExtremeSideTakesTheHeaviestWithTheLightest) {
  const std::vector<std::int64_t> w = {5, 1, 100, 2, 9, 3};
  WideSum difference = 0;
  const ItemSet side = extreme_side(items_of(w), difference);
  EXPECT_EQ(side.count(), 3);
  const WideSum sum = exact_sum(items_of(w), side);
  EXPECT_TRUE(sum == 1 + 100 + 2 || sum == 5 + 9 + 3);
  EXPECT_TRUE(difference == 103 - 17);
}

// One heavy item, a third of the others' sum: balanced differencing
// leaves the sides apart by a good part of its weight, and swapping
// items brings them within a hundredth of a light weight, on a side of
// the same size whose difference is the one reported.
TEST(RefineTest, ExchangesEvenASplitThatDifferencingLeavesApart) {
  std::mt19937_64 random(61);
  std::vector<std::int64_t> w = random_weights(random, 40, 1, std::int64_t{1} << 56);
  std::int64_t rest = 0;
  for (const std::int64_t x : w) rest += x;
  w.push_back(rest / 3);
  const Items items = items_of(w);
  WideSum difference = 0;
  ItemSet side = differencing_split(items, difference);
  EXPECT_TRUE(difference > (WideSum{1} << 56));
  exchange_toward_even(items, side, difference);
  EXPECT_EQ(side.count(), 20);
  EXPECT_TRUE(difference == split_gap(exact_total(items), exact_sum(items, side)));
  EXPECT_TRUE(difference < (WideSum{1} << 49));
}

}  // namespace
}  // namespace checker
