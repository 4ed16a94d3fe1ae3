#include "gen_random.h"

#include <gtest/gtest.h>

namespace gen {
namespace {

// The published first outputs of splitmix64 from state 0: the same on
// every platform, so tests made with one compiler are made again with any.
TEST(GenRandomTest, SplitmixMatchesItsPublishedOutput) {
  std::uint64_t state = 0;
  EXPECT_EQ(splitmix64(state), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(splitmix64(state), 0x6E789E6AA1B965F4ULL);
}

TEST(GenRandomTest, DrawsStayWithinTheirRangeAndCoverIt) {
  Rng rng(7);
  bool seen[5] = {};
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t value = rng.between(-2, 2);
    ASSERT_GE(value, -2);
    ASSERT_LE(value, 2);
    seen[value + 2] = true;
  }
  for (bool hit : seen) EXPECT_TRUE(hit);
  // The whole 64-bit range, and a range of one value.
  for (int i = 0; i < 100; ++i) rng.between(INT64_MIN, INT64_MAX);
  EXPECT_EQ(rng.between(INT64_MIN, INT64_MIN), INT64_MIN);
  EXPECT_EQ(rng.between(INT64_MAX, INT64_MAX), INT64_MAX);
}

TEST(GenRandomTest, EveryWordAndItsPlaceChangeTheSeed) {
  const char* a[] = {"random", "10", "1"};
  const char* b[] = {"random", "10", "2"};
  const char* c[] = {"random", "101"};
  EXPECT_EQ(seed_from_words(3, a), seed_from_words(3, a));
  EXPECT_NE(seed_from_words(3, a), seed_from_words(3, b));
  EXPECT_NE(seed_from_words(3, a), seed_from_words(2, c));
}

}  // namespace
}  // namespace gen
