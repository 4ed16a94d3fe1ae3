#include "partition_closest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "partition_brute_force.h"
#include "partition_mitm.h"
#include "search_doubles.h"

namespace checker {
namespace {

constexpr WideSum kNoBound = WideSum{1} << 100;

WideSum gap_of(const std::vector<std::int64_t>& w, const ItemSet& side) {
  const Items items = items_of(w);
  return split_gap(exact_total(items), exact_sum(items, side));
}

// The most even split of brute force, on weights with many equal sums
// (ties, counts that matter), contest weights and wide ones, negative
// ones, odd and even n, one thread and two; asked again with the optimum
// as bound, the search proves that nothing beats it.
TEST(ClosestTest, AgreesWithBruteForce) {
  std::mt19937_64 random(28);
  StandardWorkers workers;
  for (int round = 0; round < 150; ++round) {
    const int n = 1 + static_cast<int>(random() % 20);
    const std::int64_t scales[] = {9, 1000000000, std::int64_t{1} << 56};
    const std::int64_t scale = scales[round % 3];
    const std::vector<std::int64_t> w =
        random_weights(random, n, round % 5 == 0 ? -scale : 0, scale);
    SearchLimits limits;
    limits.threads = round % 2 == 0 ? 1U : 2U;
    limits.workers = &workers;
    const WideSum best = brute_most_even(w);
    const ClosestAnswer answer = closest_most_even(items_of(w), kNoBound, limits);
    ASSERT_EQ(answer.result, SearchOutcome::found) << "round " << round;
    EXPECT_TRUE(answer.exhaustive);
    EXPECT_EQ(answer.difference, best) << "round " << round;
    EXPECT_EQ(answer.side.count(), n / 2);
    EXPECT_EQ(gap_of(w, answer.side), answer.difference);
    const ClosestAnswer none = closest_most_even(items_of(w), best, limits);
    EXPECT_EQ(none.result, SearchOutcome::absent) << "round " << round;
  }
}

// One item far from the others (a half, a third or a quarter of their
// sum), anywhere among them, odd and even n: kept on one side, or on each
// side in turn, it leaves no split unweighed, as brute force shows; with
// the optimum as bound nothing beats it, and cut short at any point (the
// first of two searches, or the second) it claims no proof it lacks.
TEST(ClosestTest, OneItemFarFromTheOthersAgreesWithBruteForce) {
  std::mt19937_64 random(61);
  StandardWorkers workers;
  for (int round = 0; round < 60; ++round) {
    const int n = 9 + round % 13;
    std::vector<std::int64_t> w =
        random_weights(random, n - 1, 1, round % 2 == 0 ? std::int64_t{1} << 56 : 1000000);
    std::int64_t rest = 0;
    for (const std::int64_t x : w) rest += x;
    const auto at = static_cast<std::ptrdiff_t>(random() % static_cast<std::uint64_t>(n));
    w.insert(w.begin() + at, rest / (2 + round % 3));
    SearchLimits limits;
    limits.threads = round % 2 == 0 ? 1U : 2U;
    limits.workers = &workers;
    // Asked for little more than the optimum, as a good first split asks:
    // then few sums are near enough, and keeping the far item on each
    // side in turn lists fewer.
    const WideSum best = brute_most_even(w);
    const WideSum bound = best + 1 + best / 2;
    const ClosestAnswer answer = closest_most_even(items_of(w), bound, limits);
    ASSERT_EQ(answer.result, SearchOutcome::found) << "round " << round;
    EXPECT_TRUE(answer.exhaustive);
    EXPECT_EQ(answer.difference, best) << "round " << round;
    EXPECT_EQ(answer.side.count(), n / 2);
    EXPECT_EQ(gap_of(w, answer.side), best);
    EXPECT_EQ(closest_most_even(items_of(w), best, limits).result, SearchOutcome::absent)
        << "round " << round;
    for (const std::uint64_t allowed : {0U, 1U, 2U, 3U, 5U, 8U, 13U}) {
      CountingDeadline deadline(allowed);
      limits.deadline = &deadline;
      const ClosestAnswer cut = closest_most_even(items_of(w), bound, limits);
      EXPECT_NE(cut.result, SearchOutcome::absent) << "round " << round << " cut " << allowed;
      if (cut.exhaustive) {
        EXPECT_EQ(cut.difference, best) << "round " << round << " cut " << allowed;
      }
    }
  }
}

// Past brute force, against meet-in-the-middle, with the axis cut into
// many blocks searched out of order by two threads.
// The last two rounds add one heavy item, a third of the others' sum, to
// weights up to 2^57: the shape whose moved sums pass 2^62 unless the
// weights are moved by a central one.
TEST(ClosestTest, AgreesWithMeetInTheMiddleAcrossBlocks) {
  std::mt19937_64 random(56);
  StandardWorkers workers;
  for (int round = 0; round < 6; ++round) {
    const int n = 35 + round % 4;
    const bool heavy = round >= 4;
    const std::int64_t high =
        heavy ? std::int64_t{1} << 57 : round % 2 == 0 ? std::int64_t{1} << 56 : 1000000;
    std::vector<std::int64_t> w = random_weights(random, heavy ? n - 1 : n, 0, high);
    if (heavy) {
      std::int64_t rest = 0;
      for (const std::int64_t x : w) rest += x;
      w.push_back(rest / 3);
    }
    SearchLimits limits;
    limits.threads = 2;
    limits.workers = &workers;
    ItemSet side;
    WideSum best = 0;
    ASSERT_EQ(mitm_most_even(items_of(w), n / 2, limits, side, best), SearchOutcome::found);
    const ClosestAnswer answer = closest_most_even(items_of(w), kNoBound, limits);
    ASSERT_EQ(answer.result, SearchOutcome::found);
    EXPECT_TRUE(answer.exhaustive);
    EXPECT_EQ(answer.difference, best) << "round " << round;
    EXPECT_EQ(gap_of(w, answer.side), best);
    EXPECT_EQ(answer.side.count(), n / 2);
  }
}

// Refining keeps the items outside the free ones where they were and
// finds the most even split of the rest, as brute force over them does.
// Also with weights near INT64_MAX / n, whose sums pass 2^62.
TEST(ClosestTest, RefineSearchesOnlyTheFreeItems) {
  std::mt19937_64 random(7);
  for (int round = 0; round < 120; ++round) {
    const int n = 2 + static_cast<int>(random() % 22);
    const std::int64_t top = round < 60 ? 1000000000 : kMax / n;
    const std::vector<std::int64_t> w = random_weights(random, n, round < 60 ? 0 : top / 2, top);
    ItemSet start;
    ItemSet free_items;
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 0; i < n / 2; ++i) start.add(order[static_cast<std::size_t>(i)]);
    for (int i = 0; i < n; ++i) {
      if (random() % 3 != 0) free_items.add(i);
    }
    const Items items = items_of(w);
    // Brute force: every choice of the free items with the start's count.
    int free_list[24];
    int free_count = 0;
    int taken = 0;
    for (int i = 0; i < n; ++i) {
      if (free_items.has(i)) {
        free_list[free_count++] = i;
        taken += start.has(i) ? 1 : 0;
      }
    }
    WideSum best = -1;
    for (std::uint32_t mask = 0; mask < (1U << free_count); ++mask) {
      if (__builtin_popcount(mask) != taken) continue;
      ItemSet side;
      for (int i = 0; i < n; ++i) {
        if (!free_items.has(i) && start.has(i)) side.add(i);
      }
      for (int f = 0; f < free_count; ++f) {
        if (mask >> f & 1U) side.add(free_list[f]);
      }
      const WideSum gap = gap_of(w, side);
      if (best < 0 || gap < best) best = gap;
    }
    const ClosestAnswer answer = closest_refine(items, start, free_items, exact_total(items), kNoBound, SearchLimits{});
    ASSERT_EQ(answer.result, SearchOutcome::found) << "round " << round;
    EXPECT_EQ(answer.difference, best) << "round " << round;
    EXPECT_EQ(gap_of(w, answer.side), best);
    for (int i = 0; i < n; ++i) {
      if (!free_items.has(i)) {
        EXPECT_EQ(answer.side.has(i), start.has(i));
      }
    }
  }
}

// Aimed at a total: found exactly where brute force reaches it, with a
// witness of the size asked; absent everywhere else.
TEST(ClosestTest, FindsATotalExactlyWhereBruteForceDoes) {
  std::mt19937_64 random(11);
  for (int round = 0; round < 120; ++round) {
    const int n = 1 + static_cast<int>(random() % 18);
    const std::vector<std::int64_t> w = random_weights(random, n, round % 4 == 0 ? -50 : 0, 50);
    const int size = static_cast<int>(random() % static_cast<std::uint64_t>(n + 1));
    const std::int64_t target = round % 2 == 0
                                    ? static_cast<std::int64_t>(planted_total(random, w, size))
                                    : static_cast<std::int64_t>(random() % 400) - 100;
    ItemSet witness;
    const SearchOutcome result = closest_find_total(items_of(w), size, target, SearchLimits{}, witness);
    ASSERT_NE(result, SearchOutcome::unknown) << "round " << round;
    EXPECT_EQ(result == SearchOutcome::found, brute_reaches(w, size, static_cast<std::uint64_t>(target)))
        << "round " << round;
    if (result == SearchOutcome::found) {
      EXPECT_EQ(witness.count(), size);
      EXPECT_EQ(exact_sum(items_of(w), witness), target);
    }
  }
}

// Weights up to INT64_MAX / n in magnitude, the largest a test holds,
// add up past the streams' 2^62. Of one sign, weighed from their mean
// they span little; of both signs near the ends (mirrored: each weight's
// sign drawn at random) the search runs on 128-bit sums. Either way it
// agrees with brute force, odd and even n, on the most even split and on
// totals. Ranges in eighths of
// INT64_MAX / n: the upper half, all of it, the lower half of the
// negative ones, the top eighth, one weight repeated, both signs, and
// the top eighth mirrored.
TEST(ClosestTest, AgreesWithBruteForceOnWeightsUpToTheLargest) {
  const struct {
    int low_eighths;
    int high_eighths;
    bool mirrored;
  } kRanges[] = {{4, 8, false}, {0, 8, false}, {-8, -4, false}, {7, 8, false},
                 {8, 8, false}, {-8, 8, false}, {7, 8, true}};
  std::mt19937_64 random(62);
  StandardWorkers workers;
  for (const auto& range : kRanges) {
    for (int round = 0; round < 36; ++round) {
      const int n = 2 + round % 18;
      const std::int64_t eighth = kMax / n / 8;
      std::vector<std::int64_t> w =
          random_weights(random, n, eighth * range.low_eighths, eighth * range.high_eighths);
      if (range.mirrored) {
        for (std::int64_t& x : w) x = random() % 2 == 0 ? x : -x;
      }
      const Items items = items_of(w);
      SearchLimits limits;
      limits.threads = round % 2 == 0 ? 1U : 2U;
      limits.workers = &workers;
      const WideSum best = brute_most_even(w);
      const ClosestAnswer answer = closest_most_even(items, kNoBound, limits);
      ASSERT_EQ(answer.result, SearchOutcome::found) << range.low_eighths << " n " << n;
      EXPECT_TRUE(answer.exhaustive);
      EXPECT_EQ(answer.difference, best) << range.low_eighths << " n " << n;
      EXPECT_EQ(answer.side.count(), n / 2);
      EXPECT_EQ(gap_of(w, answer.side), best);
      EXPECT_EQ(closest_most_even(items, best, limits).result, SearchOutcome::absent);

      const int size = static_cast<int>(random() % static_cast<std::uint64_t>(n + 1));
      const auto planted = static_cast<std::int64_t>(planted_total(random, w, size));
      for (const std::int64_t target : {planted, planted + 1}) {
        ItemSet witness;
        const SearchOutcome result = closest_find_total(items, size, target, limits, witness);
        ASSERT_NE(result, SearchOutcome::unknown) << range.low_eighths << " n " << n;
        EXPECT_EQ(result == SearchOutcome::found,
                  brute_reaches(w, size, static_cast<std::uint64_t>(target)));
        if (result == SearchOutcome::found) {
          EXPECT_EQ(witness.count(), size);
          EXPECT_EQ(exact_sum(items, witness), target);
        }
      }
    }
  }
}

// Told to stop, the search claims no proof. Weights whose sums wrap it
// splits exactly, on 128-bit sums, but does not claim as a suitable
// method, since the dispatcher's totals wrap.
TEST(ClosestTest, StopsWhenToldAndSplitsWrappingSumsWithoutClaimingThem) {
  std::mt19937_64 random(3);
  const std::vector<std::int64_t> w = random_weights(random, 44, 0, std::int64_t{1} << 56);
  CountingDeadline deadline(1);
  SearchLimits limits;
  limits.deadline = &deadline;
  const ClosestAnswer answer = closest_most_even(items_of(w), kNoBound, limits);
  EXPECT_FALSE(answer.exhaustive);
  EXPECT_NE(answer.result, SearchOutcome::absent);
  EXPECT_GT(deadline.asked(), 0U);

  std::vector<std::int64_t> wide = {kMax / 4 * 3, kMax / 4 * 3 - 5, -(kMax / 4 * 3), -(kMax / 4 * 3) + 2,
                                    std::int64_t{1} << 61, -(std::int64_t{1} << 61) + 1};
  EXPECT_FALSE(closest_suits(measure_shape(items_of(wide), static_cast<int>(wide.size()) / 2)));
  const ClosestAnswer wrapped = closest_most_even(items_of(wide), kNoBound, SearchLimits{});
  ASSERT_EQ(wrapped.result, SearchOutcome::found);
  EXPECT_TRUE(wrapped.exhaustive);
  EXPECT_EQ(wrapped.difference, brute_most_even(wide));
  ItemSet witness;
  const std::int64_t three = (std::int64_t{1} << 61) + 2;  // kMax / 4 * 3, its negation plus 2, and 2^61
  ASSERT_EQ(closest_find_total(items_of(wide), 3, three, SearchLimits{}, witness), SearchOutcome::found);
  EXPECT_EQ(witness.count(), 3);
  EXPECT_TRUE(exact_sum(items_of(wide), witness) == three);

  // One item: its side and the empty one differ by more than 64-bit sums
  // meet, and 128-bit ones weigh it.
  const std::vector<std::int64_t> one = {kMax / 4 * 3};
  const ClosestAnswer alone = closest_most_even(items_of(one), kNoBound, SearchLimits{});
  ASSERT_EQ(alone.result, SearchOutcome::found);
  EXPECT_TRUE(alone.difference == kMax / 4 * 3);

  const std::vector<std::int64_t> alike(8, std::int64_t{1} << 61);
  EXPECT_FALSE(closest_suits(measure_shape(items_of(alike), static_cast<int>(alike.size()) / 2)));
  const ClosestAnswer split = closest_most_even(items_of(alike), kNoBound, SearchLimits{});
  ASSERT_EQ(split.result, SearchOutcome::found);
  EXPECT_EQ(split.difference, 0);
}

}  // namespace
}  // namespace checker
