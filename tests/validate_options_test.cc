/*
 * Tests option parsing for the validate command in two parts. The three-argument parse_seconds
 * takes any positive decimal, with or without a fraction or an exponent, and sets above_cap when
 * the value is past the cap but otherwise well formed. parse_validate_options reads an argument
 * vector in which options and their values may come anywhere among the paths. Each usage error is
 * matched by a phrase of the problem text it returns.
 */
#include "validate_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A fraction of a nanosecond rounds up here: 1e-12 gives 1, and 0.0000000015 gives 2. The cap is
// 1000000 seconds, so "1000000.5" and "1e7" are refused with above_cap set, while "0" and "inf"
// are refused without it.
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

struct Parsed {
  ParsedOptions result;
  ValidateOptions options;
};

// The options point into `arguments`, which must outlive them.
Parsed parse(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  Parsed parsed;
  parsed.result = parse_validate_options(static_cast<int>(arguments.size()), argv.data(), parsed.options);
  return parsed;
}

TEST(ValidateOptionsTest, OptionsAnywhere) {
  std::vector<std::string> arguments{"in", "--time-limit", ".5", "ans", "--answer", "out"};
  const Parsed parsed = parse(arguments);
  ASSERT_TRUE(parsed.result.ok);
  // The option values ".5" and "out" are not paths, which leaves "in" and "ans", a count of 2.
  EXPECT_EQ(parsed.options.path_count, 2);
  EXPECT_EQ(parsed.options.time_limit, 500000000ULL);
  EXPECT_STREQ(parsed.options.answer, "out");
}

TEST(ValidateOptionsTest, UsageErrorsSayWhy) {
  const struct {
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {{"--answer", "a", "--answer", "b", "in", "ans"}, "--answer is given twice"},
      {{"in", "ans", "--answer"}, "an option lacks its value"},
      {{"--time-limit", "2e6", "in", "ans"}, "at most 1000000 seconds"},
      {{"--time-limit", "0", "in", "ans"}, "positive number of seconds"},
      {{"--verbose", "in", "ans"}, "unknown option"},
      {{"a", "b", "c"}, "too many paths"},
      {{}, "no test given"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    const Parsed parsed = parse(arguments);
    // Stops at the first argument list that wrongly parses; each problem is found by substring, so
    // the text around it may change.
    ASSERT_FALSE(parsed.result.ok) << c.problem;
    EXPECT_NE(std::string(parsed.result.problem).find(c.problem), std::string::npos)
        << parsed.result.problem;
  }
}

}  // namespace
}  // namespace checker
