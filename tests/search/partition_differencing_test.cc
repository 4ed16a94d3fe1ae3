#include "partition_differencing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "partition_brute_force.h"

namespace checker {
namespace {

struct Case {
  std::vector<std::int64_t> w;
  WideSum difference;     // BLDM's, worked by hand
  std::vector<int> side;  // its n/2 items, 0-based
};

// Pairs (10,6) (5,4) (3,2) differ by 4, 1, 1; joined largest first they
// leave 2, where 10 + 3 + 2 = 6 + 5 + 4 would give 0: BLDM, not the
// optimum. An odd item is paired with nothing.
TEST(DifferencingTest, WorkedExamples) {
  const Case cases[] = {
      {{10, 6, 5, 4, 3, 2}, 2, {0, 3, 5}},
      {{5, 4, 3}, 2, {0}},
      {{8, 7, 6, 5, 4, 3}, 1, {1, 2, 4}},
      {{7}, 7, {}},
  };
  for (const Case& c : cases) {
    WideSum difference = -1;
    const ItemSet side = differencing_split(items_of(c.w), difference);
    EXPECT_EQ(difference, c.difference);
    ItemSet expected;
    for (int i : c.side) expected.add(i);
    for (int i = 0; i < static_cast<int>(c.w.size()); ++i)
      EXPECT_EQ(side.has(i), expected.has(i)) << c.w.size() << " " << i;
  }
}

// Any weights, negative ones too: a split of n/2 items whose difference
// is what it says, never better than the optimum, and on 20 random
// 56-bit weights far better than a random split.
TEST(DifferencingTest, SplitsInHalvesAndSaysItsDifference) {
  std::mt19937_64 random(5);
  for (int round = 0; round < 60; ++round) {
    const int n = 1 + static_cast<int>(random() % 20);
    const std::int64_t scale = round % 2 == 0 ? 1000 : std::int64_t{1} << 56;
    const std::vector<std::int64_t> w =
        random_weights(random, n, round % 3 == 0 ? -scale : 0, scale);
    WideSum difference = -1;
    const ItemSet side = differencing_split(items_of(w), difference);
    EXPECT_EQ(side.count(), n / 2);
    EXPECT_EQ(difference, split_gap(exact_total(items_of(w)), exact_sum(items_of(w), side)));
    EXPECT_GE(difference, brute_most_even(w));
    if (n == 20 && scale > 1000) {
      EXPECT_LT(difference, scale / 100);
    }
  }
}

}  // namespace
}  // namespace checker
