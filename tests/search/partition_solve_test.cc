#include "partition_solve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "search_doubles.h"

namespace checker {
namespace {

Items items_of(const std::vector<std::int64_t>& w) {
  Items items;
  items.w = w.data();
  items.n = static_cast<int>(w.size());
  return items;
}

// The smallest |side - rest| over every split into n/2 and n - n/2 items.
WideSum brute_force_difference(const std::vector<std::int64_t>& w) {
  const int n = static_cast<int>(w.size());
  WideSum best = -1;
  for (std::uint32_t mask = 0; mask < (1U << n); ++mask) {
    if (__builtin_popcount(mask) != n / 2) continue;
    WideSum side = 0;
    WideSum rest = 0;
    for (int i = 0; i < n; ++i) ((mask >> i) & 1U ? side : rest) += w[static_cast<std::size_t>(i)];
    const WideSum difference = side > rest ? side - rest : rest - side;
    if (best < 0 || difference < best) best = difference;
  }
  return best;
}

void expect_split_of(const std::vector<std::int64_t>& w, const SolvedSplit& split) {
  const Items items = items_of(w);
  EXPECT_EQ(split.side.count(), items.n / 2);
  const WideSum side = exact_sum(items, split.side);
  const WideSum rest = exact_sum(items, other_side(items, split.side));
  EXPECT_TRUE(split.difference == (side > rest ? side - rest : rest - side));
}

// Odd and even counts, negative weights, and spans from tiny to wide, so
// that the parity bound, meet-in-the-middle and dynamic programming each
// end some of the searches.
TEST(SolveTest, FindsTheMostEvenSplitOfSmallInstances) {
  std::mt19937_64 random(20);
  const std::int64_t spans[] = {3, 1000, std::int64_t{1} << 40};
  for (int n = 1; n <= 14; ++n) {
    for (const std::int64_t span : spans) {
      std::uniform_int_distribution<std::int64_t> weight(-span, span);
      std::vector<std::int64_t> w(static_cast<std::size_t>(n));
      for (auto& value : w) value = weight(random);
      const SolvedSplit split = solve_most_even(items_of(w), SearchLimits{});
      SCOPED_TRACE(testing::Message() << "n=" << n << " span=" << span);
      EXPECT_EQ(split.result, SolveResult::most_even);
      expect_split_of(w, split);
      EXPECT_TRUE(split.difference == brute_force_difference(w));
      EXPECT_NE(split.proofs, 0U);
    }
  }
}

// Many items of moderate weight: the random search meets a perfect split
// and the parity bound proves it best.
TEST(SolveTest, ProvesAPerfectSplitOfManyItems) {
  std::mt19937_64 random(104);
  std::uniform_int_distribution<std::int64_t> weight(1, 1000000000);
  std::vector<std::int64_t> w(104);
  for (auto& value : w) value = weight(random);
  const SolvedSplit split = solve_most_even(items_of(w), SearchLimits{});
  EXPECT_EQ(split.result, SolveResult::most_even);
  EXPECT_EQ(split.proofs, static_cast<unsigned>(kProofParity));
  expect_split_of(w, split);
  EXPECT_TRUE(split.difference <= 1);
}

// Sums past 64 bits: a split of the right sizes, not judged for evenness.
TEST(SolveTest, SumsThatWrapGiveASplitNotJudged) {
  const std::vector<std::int64_t> w = {INT64_MAX, INT64_MAX, 1, 2, 3};
  const SolvedSplit split = solve_most_even(items_of(w), SearchLimits{});
  EXPECT_EQ(split.result, SolveResult::wraps);
  expect_split_of(w, split);
  // The two heaviest are on opposite sides.
  EXPECT_NE(split.side.has(0), split.side.has(1));
}

class PassedDeadline final : public Deadline {
 public:
  bool passed() override { return true; }
};

// Out of time at once: the greedy split, never a claim of evenness.
TEST(SolveTest, OutOfTimeIsUndecidedWithASplit) {
  std::mt19937_64 random(60);
  std::vector<std::int64_t> w(60);
  for (auto& value : w) value = static_cast<std::int64_t>(random() >> 8);
  PassedDeadline deadline;
  SearchLimits limits;
  limits.deadline = &deadline;
  const SolvedSplit split = solve_most_even(items_of(w), limits);
  EXPECT_EQ(split.result, SolveResult::undecided);
  expect_split_of(w, split);
}

// A perfect split planted among wide weights, where random ones would
// have none: the planted stage finds it by its counted trials (at 60
// items a glance of one), though the work allowed starts no closest-sum
// search of all the items (which would need seconds).
TEST(SolveTest, PlantedStageFindsAPlantedSplitWhereNoneIsLikely) {
  for (const int n : {kPlantedSplitLeastItems - 1, kPlantedSplitLeastItems, 64}) {
    std::mt19937_64 random(static_cast<std::uint64_t>(n));
    std::uniform_int_distribution<std::int64_t> weight(1, INT64_MAX / 64);
    // The first n/2 items against the others, the last of which makes
    // the two weigh the same (drawn again until it is a weight in range).
    std::vector<std::int64_t> w(static_cast<std::size_t>(n));
    for (;;) {
      WideSum difference = 0;
      for (int i = 0; i + 1 < n; ++i) {
        w[static_cast<std::size_t>(i)] = weight(random);
        difference += i < n / 2 ? w[static_cast<std::size_t>(i)] : -w[static_cast<std::size_t>(i)];
      }
      if (difference >= 1 && difference <= INT64_MAX / 64) {
        w.back() = static_cast<std::int64_t>(difference);
        break;
      }
    }
    SearchLimits limits;
    limits.work = kSolveEarlyStageWork;
    const SolvedSplit split = solve_most_even(items_of(w), limits);
    SCOPED_TRACE(testing::Message() << "n=" << n);
    EXPECT_EQ(split.result, SolveResult::most_even);
    EXPECT_TRUE(split.difference == 0);
    expect_split_of(w, split);
  }
}

// No stage takes a share of the limit, so a longer limit only lets the
// search go further: once a limit proves the most even split, every longer
// one proves the same, and so does no limit at all. The limit here is a
// count of the deadline's questions, so that one thread asks the same ones
// in the same order on any machine. 56-bit weights, and at 52 items
// 36-bit ones too, where a perfect split is likely and the first look
// asks for one.
TEST(SolveTest, ALongerLimitProvesWhatAShorterOneProved) {
  const struct {
    int n;
    int shift;
  } kCases[] = {{40, 8}, {52, 8}, {52, 28}};
  for (const auto& c : kCases) {
    const int n = c.n;
    std::mt19937_64 random(static_cast<std::uint64_t>(n));
    std::vector<std::int64_t> w(static_cast<std::size_t>(n));
    for (auto& value : w) value = static_cast<std::int64_t>(random() >> c.shift);
    const SolvedSplit unlimited = solve_most_even(items_of(w), SearchLimits{});
    ASSERT_EQ(unlimited.result, SolveResult::most_even);
    bool proved = false;
    for (std::uint64_t allowed = 1; allowed <= (std::uint64_t{1} << 24); allowed *= 4) {
      CountingDeadline deadline(allowed);
      SearchLimits limits;
      limits.deadline = &deadline;
      const SolvedSplit split = solve_most_even(items_of(w), limits);
      SCOPED_TRACE(testing::Message() << "n=" << n << " bits=" << 64 - c.shift << " allowed=" << allowed);
      expect_split_of(w, split);
      if (proved) {
        EXPECT_EQ(split.result, SolveResult::most_even);
      }
      if (split.result == SolveResult::most_even) {
        proved = true;
        EXPECT_TRUE(split.difference == unlimited.difference);
      }
      if (deadline.asked() <= allowed) break;  // it ended before the limit did
    }
    EXPECT_TRUE(proved) << n;
  }
}

// The reference line's totals: as the check adds them, wrapped past 64
// bits, and the smaller first with its side.
TEST(SolveTest, ReferenceTotalsAreTheCheckSumsSmallerFirst) {
  struct Case {
    std::vector<std::int64_t> w;
    std::vector<int> side;
    std::int64_t first, second;
    bool side_first;
  };
  const Case cases[] = {
      {{10, -3, 4, 1}, {0, 1}, 5, 7, false},
      {{10, -3, 4, 1}, {2, 3}, 5, 7, true},
      {{INT64_MAX, INT64_MAX, 0, 0}, {0, 1}, -2, 0, true},
      {{3, 3}, {1}, 3, 3, true},
  };
  for (const Case& c : cases) {
    const Items items = items_of(c.w);
    ItemSet side;
    for (int item : c.side) side.add(item);
    const ReferenceTotals totals = reference_totals(items, side);
    EXPECT_EQ(totals.first, c.first);
    EXPECT_EQ(totals.second, c.second);
    const ItemSet expected = c.side_first ? side : other_side(items, side);
    for (int i = 0; i < items.n; ++i) EXPECT_EQ(totals.first_side.has(i), expected.has(i)) << i;
  }
}

}  // namespace
}  // namespace checker
