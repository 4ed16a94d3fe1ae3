/*
 * Checks that parse_seconds turns a plain positive decimal number of seconds into nanoseconds,
 * cutting off fractions below a nanosecond (0.0000000019 gives 1), and refuses zero, signs, a
 * leading dot, units, exponents and anything above 1000000.
 */
#include "time_limit.h"

#include <gtest/gtest.h>

namespace checker {
namespace {

TEST(TimeLimitTest, ParsesPositiveSecondsAndRefusesTheRest) {
  const struct {
    const char* text;
    bool ok;
    std::uint64_t nanoseconds;
  } cases[] = {
      {"10", true, 10000000000U},   {"0.5", true, 500000000U}, {"1.", true, 1000000000U},
      {"0.0000000019", true, 1U},   {"1000000", true, 1000000000000000U},
      {"0", false, 0},              {"0.0", false, 0},         {"", false, 0},
      {"-1", false, 0},             {"+1", false, 0},          {".5", false, 0},
      {"1s", false, 0},             {"1000001", false, 0},     {"1e3", false, 0},
  };
  // A refused text leaves the output unchecked; only accepted texts compare nanoseconds.
  for (const auto& c : cases) {
    std::uint64_t nanoseconds = 0;
    EXPECT_EQ(parse_seconds(c.text, nanoseconds), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(nanoseconds, c.nanoseconds) << c.text;
    }
  }
}

}  // namespace
}  // namespace checker
