#include "setter_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace checker {
namespace {

struct Parsed {
  ParsedOptions result;
  SetterOptions options;
};

// The options point into `arguments`, which must outlive them.
Parsed parse(std::vector<std::string>& arguments, int max_paths) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  Parsed parsed;
  parsed.result = parse_setter_options(static_cast<int>(arguments.size()), argv.data(), max_paths,
                                       parsed.options);
  return parsed;
}

TEST(SetterOptionsTest, OptionsAnywhere) {
  std::vector<std::string> arguments{"in", "--time-limit", ".5", "ans", "--answer", "out"};
  const Parsed parsed = parse(arguments, 2);
  ASSERT_TRUE(parsed.result.ok);
  EXPECT_EQ(parsed.options.path_count, 2);
  EXPECT_EQ(parsed.options.shared.time_limit, 500000000ULL);
  EXPECT_STREQ(parsed.options.shared.answer, "out");
}

// --validate takes two paths, --solve one; both refuse the same mistakes
// with the same words.
TEST(SetterOptionsTest, UsageErrorsSayWhy) {
  const struct {
    std::vector<std::string> arguments;
    int max_paths;
    const char* problem;
  } cases[] = {
      {{"--answer", "a", "--answer", "b", "in", "ans"}, 2, "--answer is given twice"},
      {{"--answer", "a", "in", "--answer", "b"}, 1, "--answer is given twice"},
      {{"in", "ans", "--answer"}, 2, "--answer lacks its value"},
      {{"in", "--time-limit"}, 1, "--time-limit lacks its value"},
      {{"--time-limit", "2e6", "in", "ans"}, 2, "at most 1000000 seconds"},
      {{"--time-limit", "0", "in"}, 1, "positive number of seconds"},
      {{"--verbose", "in", "ans"}, 2, "unknown option"},
      {{"a", "b", "c"}, 2, "too many paths"},
      {{"a", "b"}, 1, "one input only"},
      {{}, 2, "no test given"},
      {{"--time-limit", "1"}, 1, "no input given"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    const Parsed parsed = parse(arguments, c.max_paths);
    ASSERT_FALSE(parsed.result.ok) << c.problem;
    EXPECT_NE(std::string(parsed.result.problem).find(c.problem), std::string::npos)
        << parsed.result.problem;
  }
}

// The answer validator writes no answer: --answer is not its option.
TEST(SetterOptionsTest, AnswerOnlyWhereAllowed) {
  std::vector<std::string> arguments{"--answer", "a", "--time-limit", "2"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  SharedOptions options;
  const char* problem = nullptr;
  int i = 0;
  EXPECT_EQ(take_shared_option(4, argv.data(), i, false, options, problem), SharedOption::other);
  i = 2;
  EXPECT_EQ(take_shared_option(4, argv.data(), i, false, options, problem), SharedOption::taken);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(options.time_limit, 2000000000ULL);
}

}  // namespace
}  // namespace checker
