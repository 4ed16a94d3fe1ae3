#include "partition_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "partition_brute_force.h"
#include "search_doubles.h"

namespace checker {
namespace {


// A few items drawn from `distinct` values of up to `scale` in size.
std::vector<std::int64_t> few_values(std::mt19937_64& random, int n, int distinct,
                                     std::int64_t scale) {
  const std::vector<std::int64_t> values = random_weights(random, distinct, -scale, scale);
  std::vector<std::int64_t> w(static_cast<std::size_t>(n));
  for (auto& x : w) x = values[random() % values.size()];
  return w;
}

// Every goal the brute force reaches is found, with a witness, and every
// other is proved absent; also with 64-bit weights whose sums wrap.
TEST(ValuesTest, AgreesWithBruteForceOnTotals) {
  std::mt19937_64 random(71);
  for (int round = 0; round < 400; ++round) {
    const int n = 2 + static_cast<int>(random() % 13);
    const int distinct = 1 + static_cast<int>(random() % 4);
    const std::vector<std::int64_t> w = few_values(random, n, distinct, round % 3 == 0 ? kMax : 20);
    if (!values_suits(measure_shape(items_of(w), 0), SearchLimits{})) continue;  // all distinct
    const int size = static_cast<int>(random() % static_cast<std::uint64_t>(n + 1));
    std::uint64_t target = planted_total(random, w, size);
    if (round % 2 == 1) target += random() % 5;
    const TotalGoal goals[2] = {{size, target}, {n - size, target}};
    const int goal_count = 1 + round % 2;
    ItemSet witness;
    int which = -1;
    const SearchOutcome result = values_find_total(items_of(w), goals, goal_count, SearchLimits{}, witness, which);
    bool reachable = false;
    for (int g = 0; g < goal_count; ++g) reachable = reachable || brute_reaches(w, goals[g].size, target);
    ASSERT_EQ(result, reachable ? SearchOutcome::found : SearchOutcome::absent) << "round " << round;
    if (result == SearchOutcome::found) {
      ASSERT_TRUE(which >= 0 && which < goal_count);
      EXPECT_EQ(witness.count(), goals[which].size);
      EXPECT_EQ(modular_sum(items_of(w), witness), target);
    }
  }
}

TEST(ValuesTest, FindsTheMostEvenSplit) {
  std::mt19937_64 random(72);
  for (int round = 0; round < 300; ++round) {
    const int n = 2 + static_cast<int>(random() % 13);
    const std::vector<std::int64_t> w =
        few_values(random, n, 1 + static_cast<int>(random() % 4), round % 2 == 0 ? 1000 : 1000000000000LL);
    if (!values_suits(measure_shape(items_of(w), 0), SearchLimits{})) continue;
    ItemSet witness;
    WideSum difference = -1;
    ASSERT_EQ(values_most_even(items_of(w), n / 2, SearchLimits{}, witness, difference), SearchOutcome::found);
    EXPECT_TRUE(difference == brute_most_even(w)) << "round " << round;
    EXPECT_EQ(witness.count(), n / 2);
    WideSum gap = 2 * exact_sum(items_of(w), witness);
    for (std::int64_t x : w) gap -= x;
    EXPECT_TRUE(gap == difference || -gap == difference);
  }
}

// Two weights among 104 items make tables of a few dozen entries; all
// distinct weights are left to the other methods.
TEST(ValuesTest, FitsWhereWeightsRepeat) {
  std::vector<std::int64_t> w(104, 7);
  for (std::size_t i = 0; i < w.size(); i += 3) w[i] = kMax / 200;
  EXPECT_TRUE(values_suits(measure_shape(items_of(w), 0), SearchLimits{}));
  for (std::size_t i = 0; i < w.size(); ++i) w[i] = static_cast<std::int64_t>(i);
  EXPECT_FALSE(values_suits(measure_shape(items_of(w), 0), SearchLimits{}));
}

}  // namespace
}  // namespace checker
