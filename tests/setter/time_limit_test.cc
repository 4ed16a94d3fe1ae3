#include "time_limit.h"

#include <gtest/gtest.h>

#include "os_services.h"

namespace checker {
namespace {

struct SecondsCase {
  const char* text;
  bool ok;
  std::uint64_t nanoseconds;  // when ok
  bool above_cap;             // when not ok
};

class SecondsTest : public testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsTest, TakesAnyPositiveDecimal) {
  const SecondsCase& c = GetParam();
  std::uint64_t nanoseconds = 0;
  bool above_cap = false;
  EXPECT_EQ(parse_seconds(c.text, nanoseconds, above_cap), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(nanoseconds, c.nanoseconds) << c.text;
  }
  EXPECT_EQ(above_cap, c.above_cap) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondsTest,
    testing::Values(SecondsCase{"10", true, 10000000000ULL, false},
                    SecondsCase{"0.3", true, 300000000ULL, false},
                    SecondsCase{".5", true, 500000000ULL, false},
                    SecondsCase{"5.", true, 5000000000ULL, false},
                    SecondsCase{"1e3", true, 1000000000000ULL, false},
                    SecondsCase{"2.5e-1", true, 250000000ULL, false},
                    SecondsCase{"1E+2", true, 100000000000ULL, false},
                    SecondsCase{"007", true, 7000000000ULL, false},
                    // A positive fraction of a nanosecond is still positive.
                    SecondsCase{"1e-12", true, 1, false},
                    SecondsCase{"0.0000000015", true, 2, false},
                    SecondsCase{"1000000", true, 1000000000000000ULL, false},
                    SecondsCase{"1e6", true, 1000000000000000ULL, false},
                    SecondsCase{"1000000.5", false, 0, true},
                    SecondsCase{"1e7", false, 0, true},
                    SecondsCase{"99999999999999999999999", false, 0, true},
                    SecondsCase{"0", false, 0, false},
                    SecondsCase{"0.000", false, 0, false},
                    SecondsCase{"-1", false, 0, false},
                    SecondsCase{"", false, 0, false},
                    SecondsCase{".", false, 0, false},
                    SecondsCase{"1e", false, 0, false},
                    SecondsCase{"e3", false, 0, false},
                    SecondsCase{"1s", false, 0, false},
                    SecondsCase{"inf", false, 0, false},
                    SecondsCase{"0x10", false, 0, false}));

// The deadline against the real clock, with no sleep: it ends `limit`
// after it was made, to within the time its making took, and it has
// passed as soon as the clock reaches its end.
TEST(ClockDeadlineTest, EndsItsLimitAfterItsMakingByTheClock) {
  for (const std::uint64_t limit : {std::uint64_t{1}, std::uint64_t{1000000}, kDefaultTimeLimitNanoseconds}) {
    const std::uint64_t before = monotonic_nanoseconds();
    ClockDeadline deadline(limit);
    const std::uint64_t after = monotonic_nanoseconds();
    EXPECT_GE(deadline.end(), before + limit) << limit;
    EXPECT_LE(deadline.end(), after + limit) << limit;
  }
  ClockDeadline far(kDefaultTimeLimitNanoseconds);
  EXPECT_FALSE(far.passed());
  ClockDeadline near(1000);  // a microsecond
  while (monotonic_nanoseconds() <= near.end()) {
  }
  EXPECT_TRUE(near.passed());
}

}  // namespace
}  // namespace checker
