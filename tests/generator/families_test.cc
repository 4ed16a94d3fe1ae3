#include "families.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace gen {
namespace {

__extension__ typedef __int128 Wide;

GenRequest request_for(Family family, int n, std::uint64_t seed = 1) {
  GenRequest request;
  request.family = family;
  request.n = n;
  request.seed = seed;
  return request;
}

// Whether n/2 of the items add up to `total` (small n only).
bool some_half_reaches(const GeneratedTest& test, Wide total) {
  for (std::uint32_t mask = 0; mask < (1U << test.n); ++mask) {
    if (__builtin_popcount(mask) != test.n / 2) continue;
    Wide sum = 0;
    for (int i = 0; i < test.n; ++i) {
      if ((mask >> i) & 1U) sum += test.w[i];
    }
    if (sum == total) return true;
  }
  return false;
}

// Every family at the sizes a test set uses: the right count, weights in
// the family's bounds, no side's sum beyond 64 bits, and a planted split
// that is really there and perfect.
TEST(FamiliesTest, EveryFamilyMakesATestItsBoundsAndReferenceHoldFor) {
  for (const FamilyInfo& info : kFamilies) {
    for (int n : {2, 3, 9, 16, 44, 103, 104}) {
      SCOPED_TRACE(std::string(info.name) + " n=" + std::to_string(n));
      const GenRequest request = request_for(info.family, n);
      GeneratedTest test;
      GenMessage why;
      ASSERT_TRUE(generate_test(request, test, why)) << why.text;
      EXPECT_EQ(test.n, info.family == Family::odd ? n - (1 - n % 2) : n);
      const WeightBounds bounds = bounds_for(request);
      Wide positive = 0, negative = 0, total = 0;
      for (int i = 0; i < test.n; ++i) {
        if (info.family != Family::wrapdiff) {
          EXPECT_GE(test.w[i], bounds.low);
          EXPECT_LE(test.w[i], bounds.high);
        }
        (test.w[i] > 0 ? positive : negative) += test.w[i];
        total += test.w[i];
      }
      EXPECT_LE(positive, INT64_MAX);
      EXPECT_GE(negative, INT64_MIN);
      EXPECT_EQ(test.planted, info.reference == ReferenceSource::planted);
      if (test.planted) {
        EXPECT_EQ(total, Wide{test.side_total} * 2);
        if (n <= 16) {
          EXPECT_TRUE(some_half_reaches(test, test.side_total));
        }
      }
    }
  }
}

TEST(FamiliesTest, EachFamilyKeepsItsShape) {
  GeneratedTest test;
  GenMessage why;
  ASSERT_TRUE(generate_test(request_for(Family::odd, 40), test, why));
  EXPECT_EQ(test.w[test.n - 1], *std::max_element(test.w, test.w + test.n));

  ASSERT_TRUE(generate_test(request_for(Family::wrapdiff, 40), test, why));
  Wide positive = 0, negative = 0;
  for (int i = 0; i < test.n; ++i) (test.w[i] > 0 ? positive : negative) += test.w[i];
  EXPECT_EQ(positive, INT64_MAX);
  EXPECT_EQ(negative, -Wide{INT64_MAX});

  GenRequest near = request_for(Family::nearlimit, 104);
  near.spread = 1000;
  ASSERT_TRUE(generate_test(near, test, why));
  for (int i = 0; i < test.n; ++i) EXPECT_GE(test.w[i], INT64_MAX / 104 - 1000);
  near.negative = true;
  ASSERT_TRUE(generate_test(near, test, why));
  for (int i = 0; i < test.n; ++i) EXPECT_LE(test.w[i], INT64_MIN / 104 + 1000);

  ASSERT_TRUE(generate_test(request_for(Family::heavy, 50), test, why));
  std::sort(test.w, test.w + test.n);
  Wide others = 0;
  for (int i = 0; i + 1 < test.n; ++i) others += test.w[i];
  EXPECT_LE(test.w[test.n - 1] - others / 2, others / 20);
  EXPECT_LE(others / 2 - test.w[test.n - 1], others / 20);

  GenRequest few = request_for(Family::fewvals, 104);
  few.values = 2;
  ASSERT_TRUE(generate_test(few, test, why));
  std::sort(test.w, test.w + test.n);
  EXPECT_LE(std::unique(test.w, test.w + test.n) - test.w, 2);
}

// The same request gives the same weights, and these very weights: a
// change of the random numbers or of a family's draws changes every test
// set made with the generator, so it must be seen.
TEST(FamiliesTest, TheSameRequestGivesTheSameWeights) {
  GeneratedTest first, second, other;
  GenMessage why;
  ASSERT_TRUE(generate_test(request_for(Family::planted, 104, 5), first, why));
  ASSERT_TRUE(generate_test(request_for(Family::planted, 104, 5), second, why));
  ASSERT_TRUE(generate_test(request_for(Family::planted, 104, 6), other, why));
  EXPECT_TRUE(std::equal(first.w, first.w + 104, second.w));
  EXPECT_FALSE(std::equal(first.w, first.w + 104, other.w));

  ASSERT_TRUE(generate_test(request_for(Family::random, 4, 1), first, why));
  const std::int64_t expected[] = {104079558, 598540523, 521690901, 589545384};
  EXPECT_TRUE(std::equal(first.w, first.w + 4, expected))
      << first.w[0] << " " << first.w[1] << " " << first.w[2] << " " << first.w[3];
}

// Past INT64_MAX / n the sum of a side could leave 64 bits.
TEST(FamiliesTest, RefusesBoundsUnderWhichASideCouldLeave64Bits) {
  GenRequest request = request_for(Family::random, 104);
  request.has_max_weight = true;
  request.max_weight = INT64_MAX / 104;
  GeneratedTest test;
  GenMessage why;
  EXPECT_TRUE(generate_test(request, test, why)) << why.text;
  request.max_weight += 1;
  EXPECT_FALSE(generate_test(request, test, why));
  EXPECT_NE(std::string(why.text).find("88686269585142075 (INT64_MAX / n)"), std::string::npos)
      << why.text;

  request = request_for(Family::negmix, 104);
  request.has_min_weight = true;
  request.min_weight = INT64_MIN / 104;
  EXPECT_TRUE(generate_test(request, test, why)) << why.text;
  request.min_weight -= 1;
  EXPECT_FALSE(generate_test(request, test, why));
  EXPECT_NE(std::string(why.text).find("INT64_MIN"), std::string::npos) << why.text;

  // Three equal weights cannot be split into one against two.
  request = request_for(Family::planted, 3);
  request.has_min_weight = request.has_max_weight = true;
  request.min_weight = request.max_weight = 5;
  EXPECT_FALSE(generate_test(request, test, why));
  EXPECT_NE(std::string(why.text).find("no split"), std::string::npos) << why.text;

  request = request_for(Family::random, 10);
  request.has_min_weight = true;
  request.min_weight = 2000000000;
  EXPECT_FALSE(generate_test(request, test, why));
  EXPECT_NE(std::string(why.text).find("above the maximum"), std::string::npos) << why.text;
}

}  // namespace
}  // namespace gen
