#include "validate_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace checker {
namespace {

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
    ASSERT_FALSE(parsed.result.ok) << c.problem;
    EXPECT_NE(std::string(parsed.result.problem).find(c.problem), std::string::npos)
        << parsed.result.problem;
  }
}

}  // namespace
}  // namespace checker
