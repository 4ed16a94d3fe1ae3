#include "partition_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "partition_brute_force.h"

namespace checker {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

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
    ASSERT_NE(answer.result, Search::unknown) << "round " << round;
    const bool reachable = n == 0 ? total == 0 : brute_half_reaches(w, total);
    EXPECT_EQ(answer.result == Search::found, reachable) << "round " << round;
    if (answer.result == Search::found && n > 0) expect_witness(w, answer, total);
    if (answer.result == Search::absent) {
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

std::ostream& operator<<(std::ostream& out, const LargeCase& c) { return out << c.name; }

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
    ASSERT_EQ(answer.result, Search::found);
    expect_witness(w, answer, total);
  } else {
    ASSERT_EQ(answer.result, Search::absent);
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

// Density about one (as many selections as 64-bit sums): the witness
// comes from the representation technique, and the answer says so.
TEST(SearchTest, DensityAboutOneNamesTheRepresentationTechnique) {
  std::mt19937_64 random(45);
  const std::vector<std::int64_t> w = random_weights(random, 50, -kMax, kMax);
  const std::uint64_t total = planted_total(random, w, 25);
  SearchLimits limits;
  limits.threads = 2;
  const TotalAnswer answer = find_half_with_total(items_of(w), total, limits);
  ASSERT_EQ(answer.result, Search::found);
  expect_witness(w, answer, total);
  EXPECT_EQ(answer.found_by, Finder::representation);
}

class ExpiredDeadline : public Deadline {
 public:
  bool passed() override { return true; }
};

TEST(SearchTest, UndecidedWhenTimeRunsOut) {
  std::mt19937_64 random(43);
  const std::vector<std::int64_t> w = random_weights(random, 64, -kMax, kMax);
  ExpiredDeadline deadline;
  SearchLimits limits;
  limits.deadline = &deadline;
  const TotalAnswer answer = find_half_with_total(items_of(w), random(), limits);
  EXPECT_EQ(answer.result, Search::unknown);
}

TEST(SearchTest, NoItemsOnlyTheEmptySelection) {
  EXPECT_EQ(find_half_with_total(Items{}, 0, SearchLimits{}).result, Search::found);
  const TotalAnswer answer = find_half_with_total(Items{}, 5, SearchLimits{});
  EXPECT_EQ(answer.result, Search::absent);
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
      ASSERT_EQ(answer.result, Search::found) << "round " << round;
      EXPECT_TRUE(answer.difference == best);
      EXPECT_EQ(answer.witness.count(), n / 2);
    } else {
      EXPECT_EQ(answer.result, Search::absent) << "round " << round;
    }
  }
}

TEST(SplitTest, ParityBoundNeedsNoSearch) {
  const std::vector<std::int64_t> w = {kMax, kMax, kMax};  // sums wrap
  const SplitAnswer answer = find_more_even_split(items_of(w), 1, SearchLimits{});
  EXPECT_EQ(answer.result, Search::absent);
  EXPECT_EQ(answer.proofs, unsigned{kProofParity});
  EXPECT_EQ(find_more_even_split(items_of(w), 3, SearchLimits{}).result, Search::unknown);
}

// Too many items to enumerate and no perfect split: forty-nine items of 10
// and one of 1 split at best 250 against 241. Dynamic programming proves
// that and finds it.
TEST(SplitTest, ProvesTheMostEvenSplitAmongMany) {
  std::vector<std::int64_t> w(50, 10);
  w[17] = 1;
  const SplitAnswer none = find_more_even_split(items_of(w), 9, SearchLimits{});
  EXPECT_EQ(none.result, Search::absent);
  EXPECT_EQ(none.proofs, unsigned{kProofDynamic});
  const SplitAnswer better = find_more_even_split(items_of(w), 10, SearchLimits{});
  ASSERT_EQ(better.result, Search::found);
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
    ASSERT_EQ(answer.result, Search::found);
    EXPECT_TRUE(answer.difference == total % 2);
    const WideSum gap = 2 * exact_sum(items_of(w), answer.witness) - total;
    EXPECT_TRUE(gap == answer.difference || -gap == answer.difference);
  }
}

}  // namespace
}  // namespace checker
