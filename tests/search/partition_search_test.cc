#include "partition_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "case_name.h"
#include "partition_brute_force.h"
#include "search_doubles.h"

namespace checker {
namespace {


void expect_witness(const std::vector<std::int64_t>& w, const TotalAnswer& answer,
                    std::uint64_t total) {
  const int n = static_cast<int>(w.size());
  const int size = answer.witness.count();
  EXPECT_TRUE(size == n / 2 || size == n - n / 2) << size;
  EXPECT_EQ(modular_sum(items_of(w), answer.witness), total);
}

// Few items: every total is decided, and exactly as the brute force says.
TEST(SearchTest, DecidesEverySmallInstance) {
  std::mt19937_64 random(41);
  for (int round = 0; round < 400; ++round) {
    const int n = static_cast<int>(random() % 14);
    const std::int64_t scale = round % 4 == 0 ? kMax : 12;
    const std::vector<std::int64_t> w = random_weights(random, n, -scale, scale);
    const std::uint64_t total = round % 2 == 0 ? planted_total(random, w, n - n / 2 - round % 3 % 2 * (n % 2))
                                               : static_cast<std::uint64_t>(random() % 50 - 25);
    const TotalAnswer answer = find_half_with_total(items_of(w), total, SearchLimits{});
    ASSERT_NE(answer.result, SearchOutcome::unknown) << "round " << round;
    const bool reachable = n == 0 ? total == 0 : brute_half_reaches(w, total);
    EXPECT_EQ(answer.result == SearchOutcome::found, reachable) << "round " << round;
    if (answer.result == SearchOutcome::found && n > 0) expect_witness(w, answer, total);
    if (answer.result == SearchOutcome::absent) {
      EXPECT_NE(answer.proofs, 0U);
    }
  }
}

struct LargeCase {
  const char* name;
  int n;
  std::int64_t low, high;
  int planted_size;  // -1: the total is unreachable by construction
  unsigned proof;    // the proof expected for an unreachable total
};

class LargeSearchTest : public testing::TestWithParam<LargeCase> {};

TEST_P(LargeSearchTest, DecidesByConstruction) {
  const LargeCase& c = GetParam();
  std::mt19937_64 random(42);
  std::vector<std::int64_t> w = random_weights(random, c.n, c.low, c.high);
  std::uint64_t total = 0;
  if (c.planted_size >= 0) {
    total = planted_total(random, w, c.planted_size);
  } else if (c.proof == kProofModular) {
    for (auto& x : w) x *= 2;
    total = planted_total(random, w, c.n / 2) + 1;
  } else if (c.proof == kProofRange) {
    std::sort(w.begin(), w.end());
    for (int i = c.n / 2; i < c.n; ++i) total += static_cast<std::uint64_t>(w[static_cast<std::size_t>(i)]);
    total += 1;
  } else if (c.proof == kProofMeetInMiddle || c.proof == kProofSchroeppelShamir) {
    total = random();  // reachable with odds of about C(n, n/2) / 2^64
  } else {
    // The lighter half all weigh `low`, the heavier at least low + 7: any
    // swap adds 7 or more, so the lightest sum plus 1 to 6 is out of reach.
    for (int i = 0; i < c.n; ++i) {
      w[static_cast<std::size_t>(i)] = i < c.n - c.n / 2 ? c.low : std::max(w[static_cast<std::size_t>(i)], c.low + 7);
    }
    total = static_cast<std::uint64_t>(c.low) * static_cast<std::uint64_t>(c.n / 2) + 3;
  }
  const TotalAnswer answer = find_half_with_total(items_of(w), total, SearchLimits{});
  if (c.planted_size >= 0) {
    ASSERT_EQ(answer.result, SearchOutcome::found);
    expect_witness(w, answer, total);
  } else {
    ASSERT_EQ(answer.result, SearchOutcome::absent);
    EXPECT_NE(answer.proofs & c.proof, 0U);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeSearchTest,
    testing::Values(
        LargeCase{"ContestWeights", 104, -1000000000, 1000000000, 52, 0},
        LargeCase{"ContestWeightsOdd", 103, 1, 1000000000, 52, 0},
        LargeCase{"MeetInTheMiddle", 40, -kMax, kMax, 20, 0},
        LargeCase{"SmallSpan", 90, 100, 10000, 45, 0},
        LargeCase{"UnreachableModular", 100, 1, 1000000000, -1, kProofModular},
        LargeCase{"UnreachableRange", 100, 1, 1000000000, -1, kProofRange},
        LargeCase{"UnreachableNearTheBottom", 100, 1000000, 1010000, -1, kProofDynamic},
        LargeCase{"UnreachableFewItems", 36, -kMax, kMax, -1, kProofMeetInMiddle},
        LargeCase{"UnreachableBeyondMeetInTheMiddle", 45, -kMax, kMax, -1, kProofSchroeppelShamir}));

// Within the closest-sum search's 64 items, small weights and one heavy
// item (the generator's heavy family, its perfect split planted): the
// methods that need no enumeration answer first, in milliseconds, where
// the closest-sum search, asked first, would list up to 2^33 sums (the
// test's timeout ends it).
TEST(SearchTest, SmallWeightsOfSixtyFourItemsNeedNoEnumeration) {
  const std::vector<std::int64_t> w = {
      3351,  17953, 29955, 11705, 19633, 30485, 9987,  29223, 528,   17556, 14512, 14467, 10957,
      28830, 18940, 21161, 14946, 7696,  21955, 30986, 24009, 19990, 19586, 22762, 1146,  11239,
      1103,  10263, 6223,  30962, 1074,  9682,  16046, 20306, 4667,  26069, 18095, 7860,  17437,
      1419,  17505, 23189, 17545, 14005, 10986, 28440, 25061, 14086, 18791, 11688, 22928, 31036,
      19200, 12893, 400725, 17081, 9540, 9180,  18743, 14780, 5585,  17020, 7503,  15618};
  const std::uint64_t half = 703946;
  const TotalAnswer answer = find_half_with_total(items_of(w), half, SearchLimits{});
  ASSERT_EQ(answer.result, SearchOutcome::found);
  expect_witness(w, answer, half);
}

// One heavy item at the edge of what the light ones balance: its side
// must take the lightest 51 of them and a few swaps more, witnesses the
// random search alone seldom meets. Refining toward the total finds one.
TEST(SearchTest, FindsHalfTheTotalWithOneHeavyItemAtTheEdgeOfBalance) {
  std::mt19937_64 random(104);
  std::vector<std::int64_t> w = random_weights(random, 103, 1, 1000000000);
  std::vector<std::int64_t> sorted = w;
  std::sort(sorted.begin(), sorted.end());
  std::int64_t rest = 0;
  std::int64_t lightest = 0;
  for (const std::int64_t x : w) rest += x;
  for (int i = 0; i < 51; ++i) lightest += sorted[static_cast<std::size_t>(i)];
  w.push_back(rest - 2 * lightest - 2000000000);
  std::int64_t total = 0;
  for (const std::int64_t x : w) total += x;
  const auto half = static_cast<std::uint64_t>(total / 2);
  const TotalAnswer answer = find_half_with_total(items_of(w), half, SearchLimits{});
  ASSERT_EQ(answer.result, SearchOutcome::found);
  expect_witness(w, answer, half);
}

// Density about one (as many selections as 64-bit sums): the witness
// comes from the representation technique, and the answer says so.
TEST(SearchTest, DensityAboutOneNamesTheRepresentationTechnique) {
  std::mt19937_64 random(45);
  const std::vector<std::int64_t> w = random_weights(random, 50, -kMax, kMax);
  const std::uint64_t total = planted_total(random, w, 25);
  SearchLimits limits;
  limits.threads = 2;
  const TotalAnswer answer = find_half_with_total(items_of(w), total, limits);
  ASSERT_EQ(answer.result, SearchOutcome::found);
  expect_witness(w, answer, total);
  EXPECT_EQ(answer.found_by, Finder::representation);
}

TEST(SearchTest, UndecidedWhenTimeRunsOut) {
  std::mt19937_64 random(43);
  const std::vector<std::int64_t> w = random_weights(random, 64, -kMax, kMax);
  ExpiredDeadline deadline;
  SearchLimits limits;
  limits.deadline = &deadline;
  const TotalAnswer answer = find_half_with_total(items_of(w), random(), limits);
  EXPECT_EQ(answer.result, SearchOutcome::unknown);
}

TEST(SearchTest, NoItemsOnlyTheEmptySelection) {
  EXPECT_EQ(find_half_with_total(Items{}, 0, SearchLimits{}).result, SearchOutcome::found);
  const TotalAnswer answer = find_half_with_total(Items{}, 5, SearchLimits{});
  EXPECT_EQ(answer.result, SearchOutcome::absent);
  EXPECT_EQ(answer.proofs, unsigned{kProofEmpty});
}

TEST(SplitTest, AgreesWithBruteForce) {
  std::mt19937_64 random(44);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + static_cast<int>(random() % 13);
    const std::vector<std::int64_t> w = random_weights(random, n, -50, 1000);
    const WideSum best = brute_most_even(w);
    const WideSum bound = best + static_cast<WideSum>(random() % 3);
    const SplitAnswer answer = find_more_even_split(items_of(w), bound, SearchLimits{});
    if (bound > best) {
      ASSERT_EQ(answer.result, SearchOutcome::found) << "round " << round;
      EXPECT_TRUE(answer.difference == best);
      EXPECT_EQ(answer.witness.count(), n / 2);
    } else {
      EXPECT_EQ(answer.result, SearchOutcome::absent) << "round " << round;
    }
  }
}

TEST(SplitTest, ParityBoundNeedsNoSearch) {
  const std::vector<std::int64_t> w = {kMax, kMax, kMax};  // sums wrap
  const SplitAnswer answer = find_more_even_split(items_of(w), 1, SearchLimits{});
  EXPECT_EQ(answer.result, SearchOutcome::absent);
  EXPECT_EQ(answer.proofs, unsigned{kProofParity});
  EXPECT_EQ(find_more_even_split(items_of(w), 3, SearchLimits{}).result, SearchOutcome::unknown);
}

// Too many items to enumerate and no perfect split: forty-nine items of 10
// and one of 1 split at best 250 against 241. An exhaustive method proves
// that and finds it.
TEST(SplitTest, ProvesTheMostEvenSplitAmongMany) {
  std::vector<std::int64_t> w(50, 10);
  w[17] = 1;
  const SplitAnswer none = find_more_even_split(items_of(w), 9, SearchLimits{});
  EXPECT_EQ(none.result, SearchOutcome::absent);
  EXPECT_NE(none.proofs, 0U);
  const SplitAnswer better = find_more_even_split(items_of(w), 10, SearchLimits{});
  ASSERT_EQ(better.result, SearchOutcome::found);
  EXPECT_TRUE(better.difference == 9);
  EXPECT_EQ(better.witness.count(), 25);
}

// Many items: a perfect split is found when the bound allows better, by
// dynamic programming for a small span and at random for a wide one.
TEST(SplitTest, FindsAPerfectSplitAmongMany) {
  std::mt19937_64 random(45);
  for (const std::int64_t high : {std::int64_t{1000}, std::int64_t{1000000000}}) {
    const std::vector<std::int64_t> w = random_weights(random, 100, 1, high);
    WideSum total = 0;
    for (std::int64_t x : w) total += x;
    const SplitAnswer answer = find_more_even_split(items_of(w), 1000, SearchLimits{});
    ASSERT_EQ(answer.result, SearchOutcome::found);
    EXPECT_TRUE(answer.difference == total % 2);
    const WideSum gap = 2 * exact_sum(items_of(w), answer.witness) - total;
    EXPECT_TRUE(gap == answer.difference || -gap == answer.difference);
  }
}

// Weights base + 2^46 * q, q 0 or from 300 to 4395: sums of 40 can
// wrap and span more than either table allows, but a sum of 40 is
// 40 * base + 2^46 * (a sum of q), which a small table decides. Half the
// q are 0, and a sum of q equal to 1 is out of reach though no bound on
// the weights says so.
TEST(SearchTest, DecidesWeightsThatShareAResidueModuloAPowerOfTwo) {
  std::mt19937_64 random(46);
  const std::uint64_t base = random();  // so that sums wrap
  std::vector<std::int64_t> w(80);
  for (std::size_t i = 0; i < w.size(); ++i) {
    const std::uint64_t q = i % 2 == 0 ? 0 : 300 + random() % 4096;
    w[i] = static_cast<std::int64_t>(base + (q << 46));
  }
  const std::uint64_t unreachable = base * 40 + (std::uint64_t{1} << 46);
  const TotalAnswer none = find_half_with_total(items_of(w), unreachable, SearchLimits{});
  EXPECT_EQ(none.result, SearchOutcome::absent);
  EXPECT_NE(none.proofs, 0U);
  const std::uint64_t planted = planted_total(random, w, 40);
  const TotalAnswer found = find_half_with_total(items_of(w), planted, SearchLimits{});
  ASSERT_EQ(found.result, SearchOutcome::found);
  expect_witness(w, found, planted);
}

// Forty weights from INT64_MAX / 80 to INT64_MAX / 40 (about 1.2 to 2.3
// times 10^17) add up past 2^62, past the closest-sum search's streams,
// and span too much for a table; weighed from the middle of their range,
// their sums are small enough, and the closest-sum search proves the most
// even split.
TEST(SplitTest, ClosestSumsProveTheMostEvenSplitOfWeightsPastTwoTo62) {
  std::mt19937_64 random(40);
  const std::vector<std::int64_t> w = random_weights(random, 40, kMax / 80, kMax / 40);
  const SplitAnswer best = find_more_even_split(items_of(w), kMax, SearchLimits{});
  ASSERT_EQ(best.result, SearchOutcome::found);
  EXPECT_EQ(best.most_even_proofs, unsigned{kProofClosestSums});
  EXPECT_EQ(best.witness.count(), 20);
  WideSum total = 0;
  for (std::int64_t x : w) total += x;
  const WideSum gap = 2 * exact_sum(items_of(w), best.witness) - total;
  EXPECT_TRUE(gap == best.difference || -gap == best.difference);
  const SplitAnswer none = find_more_even_split(items_of(w), best.difference, SearchLimits{});
  EXPECT_EQ(none.result, SearchOutcome::absent);
  EXPECT_EQ(none.proofs, unsigned{kProofClosestSums});
}

// Odd n, weights clustered around a large value: the side of n/2 items is
// the lighter whatever it holds, so the most even split puts the n/2
// heaviest items on it, though their sums span too much for a table.
TEST(SplitTest, OddCountClusteredAroundALargeValue) {
  std::vector<std::int64_t> w;
  for (int i = 1; i <= 43; ++i) w.push_back(1000000000 + (37 * i % 195));
  WideSum total = 0;
  for (std::int64_t x : w) total += x;
  std::vector<std::int64_t> sorted = w;
  std::sort(sorted.begin(), sorted.end());
  WideSum heaviest = 0;
  for (int i = 0; i < 21; ++i) heaviest += sorted[sorted.size() - 1 - static_cast<std::size_t>(i)];
  WideSum first = 0;  // the reference's side: items 1 to 21
  for (int i = 0; i < 21; ++i) first += w[static_cast<std::size_t>(i)];
  const SplitAnswer answer = find_more_even_split(items_of(w), total - 2 * first, SearchLimits{});
  ASSERT_EQ(answer.result, SearchOutcome::found);
  EXPECT_TRUE(answer.difference == total - 2 * heaviest);
  EXPECT_TRUE(exact_sum(items_of(w), answer.witness) == heaviest);
  EXPECT_EQ(find_more_even_split(items_of(w), total - 2 * heaviest, SearchLimits{}).result,
            SearchOutcome::absent);
  // Where no table fits, the heaviest items still are the answer.
  SearchLimits tight;
  tight.memory_bytes = 1024;
  const SplitAnswer tableless = find_more_even_split(items_of(w), total - 2 * first, tight);
  ASSERT_EQ(tableless.result, SearchOutcome::found);
  EXPECT_TRUE(tableless.difference == total - 2 * heaviest);
}

// Nine distinct 55-bit weights over 102 items: too many items for the
// meet-in-the-middle and too wide for a table, but exhaustive over how
// many items of each weight are taken. The most even split found is
// proved the most even.
TEST(SearchTest, DecidesFewDistinctWeights) {
  std::mt19937_64 random(47);
  const std::vector<std::int64_t> values = random_weights(random, 9, 0, std::int64_t{1} << 55);
  std::vector<std::int64_t> w(102);
  for (auto& x : w) x = values[random() % values.size()];
  const std::uint64_t planted = planted_total(random, w, 51);
  const TotalAnswer found = find_half_with_total(items_of(w), planted, SearchLimits{});
  ASSERT_EQ(found.result, SearchOutcome::found);
  expect_witness(w, found, planted);
  const SplitAnswer best = find_more_even_split(items_of(w), kMax, SearchLimits{});
  ASSERT_EQ(best.result, SearchOutcome::found);
  EXPECT_EQ(find_more_even_split(items_of(w), best.difference, SearchLimits{}).result,
            SearchOutcome::absent);
  // Pushed away from a perfect split, the best is no longer the parity.
  w[0] += 1 << 20;
  const SplitAnswer uneven = find_more_even_split(items_of(w), kMax, SearchLimits{});
  ASSERT_EQ(uneven.result, SearchOutcome::found);
  const SplitAnswer none = find_more_even_split(items_of(w), uneven.difference, SearchLimits{});
  EXPECT_EQ(none.result, SearchOutcome::absent);
  EXPECT_NE(none.proofs, 0U);
}

// The dispatchers believe no method's answer before they check it: a row
// that reports a wrong one is passed over, and the next row answers. Each
// lie below is wrong in one way alone, so that each check is needed.
bool any_question(const TotalQuestion&) { return true; }

// Weights where 12 is reached by two items (12 + 0, 5 + 7) and by the
// wrong number of them (5 + 7 + 0).
const std::vector<std::int64_t> kTotalWeights = {12, 5, 7, 0};

template <int... kItems>
SearchOutcome total_witness(TotalQuestion& question) {
  question.answer.witness = ItemSet{};
  for (const int item : {kItems...}) question.answer.witness.add(item);
  return SearchOutcome::found;
}

TEST(SearchTest, ChecksEveryWitnessWhicheverMethodFoundIt) {
  const struct {
    const char* lie;
    SearchOutcome (*find)(TotalQuestion&);
  } lies[] = {
      {"three items of four, adding up to the total", total_witness<1, 2, 3>},
      {"two items adding up to 17", total_witness<0, 1>},
      {"item n, one past the last", total_witness<0, 4>},
      {"the last place an item set has", total_witness<0, kMaxSearchItems - 1>},
  };
  for (const auto& lie : lies) {
    SCOPED_TRACE(lie.lie);
    const TotalMethod alone[] = {{"lying", any_question, lie.find, Finder::representation}};
    EXPECT_EQ(ask_total_methods(alone, 1, items_of(kTotalWeights), 12, SearchLimits{}).result,
              SearchOutcome::unknown);

    const TotalMethod then_right[] = {
        {"lying", any_question, lie.find, Finder::representation},
        {"right", any_question, total_witness<1, 2>, Finder::schroeppel_shamir}};
    const TotalAnswer answer =
        ask_total_methods(then_right, 2, items_of(kTotalWeights), 12, SearchLimits{});
    EXPECT_EQ(answer.result, SearchOutcome::found);
    EXPECT_EQ(answer.found_by, Finder::schroeppel_shamir);
    expect_witness(kTotalWeights, answer, 12);
  }
}

// Splits of 5 6 8 7 (total 26): 5 + 8 against 6 + 7 differ by 0, 5 + 7
// against 6 + 8 by 2, 5 + 6 against 8 + 7 by 4.
const std::vector<std::int64_t> kSplitWeights = {5, 6, 8, 7};

template <WideSum kDifference, unsigned kMostEven, int... kItems>
SearchOutcome split_witness(SplitQuestion& question) {
  for (const int item : {kItems...}) question.answer.witness.add(item);
  question.answer.difference = kDifference;
  question.answer.most_even_proofs = kMostEven;
  return SearchOutcome::found;
}

bool any_split(const SplitQuestion&) { return true; }

TEST(SplitTest, ChecksEverySplitWhicheverMethodFoundIt) {
  constexpr WideSum kBound = 3;
  const struct {
    const char* lie;
    SearchOutcome (*find)(SplitQuestion&);
  } lies[] = {
      {"a side of three items", split_witness<10, kProofNone, 0, 1, 3>},
      {"a side holding item n, one past the last", split_witness<16, kProofNone, 0, 4>},
      {"a difference of 0 for sides that differ by 4", split_witness<0, kProofNone, 0, 1>},
      {"sides that differ by 4, not less than 3", split_witness<4, kProofNone, 0, 1>},
      {"the most even by the parity at a difference of 2",
       split_witness<2, kProofParity, 0, 3>},
  };
  for (const auto& lie : lies) {
    SCOPED_TRACE(lie.lie);
    const SplitMethod alone[] = {{"lying", any_split, lie.find}};
    // The bound is beaten by any split of the right size in the first
    // two lies, so that only the size and the items are wrong there.
    const WideSum bound = lie.find == lies[0].find || lie.find == lies[1].find ? 100 : kBound;
    EXPECT_EQ(ask_split_methods(alone, 1, items_of(kSplitWeights), bound, SearchLimits{}).result,
              SearchOutcome::unknown);

    const SplitMethod then_right[] = {{"lying", any_split, lie.find},
                                      {"right", any_split, split_witness<2, kProofNone, 0, 3>}};
    const SplitAnswer answer =
        ask_split_methods(then_right, 2, items_of(kSplitWeights), bound, SearchLimits{});
    EXPECT_EQ(answer.result, SearchOutcome::found);
    EXPECT_TRUE(answer.difference == 2);
    EXPECT_TRUE(answer.witness.has(0) && answer.witness.has(3) && answer.witness.count() == 2);
  }
  // A true claim of the parity is believed.
  const SplitMethod perfect[] = {{"right", any_split, split_witness<0, kProofParity, 0, 2>}};
  const SplitAnswer answer =
      ask_split_methods(perfect, 1, items_of(kSplitWeights), kBound, SearchLimits{});
  EXPECT_EQ(answer.result, SearchOutcome::found);
  EXPECT_EQ(answer.most_even_proofs, kProofParity);
}

}  // namespace
}  // namespace checker
