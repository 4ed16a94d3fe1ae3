#include "console.h"

#include <gtest/gtest.h>

#include <string>

namespace checker {
namespace {

// The name a program was invoked as, as err(3) shows it.
TEST(ConsoleTest, InvokedNameIsTheBaseNameOfArgvZero) {
  const struct {
    const char* argv0;
    const char* name;
  } cases[] = {
      {"/usr/bin/half-selection-checker", "half-selection-checker"},
      {"./run", "run"},
      {"check", "check"},
      {"C:\\judges\\check.exe", "check"},
      {"checker.EXE", "checker"},
      {".exe", ".exe"},
      {"", "checker"},
      {nullptr, "checker"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    EXPECT_EQ(std::string(invoked_name(c.argv0, buffer, sizeof buffer)), c.name)
        << (c.argv0 ? c.argv0 : "(null)");
  }
}

// A mode's usage line is the call as it was made: no mode word for the mode
// that runs without one, as in a judge's drop-in.
TEST(ConsoleTest, UsageIsTheCallAsMade) {
  const Mode mode{"--protocol=cms", "INPUT ANSWER OUTPUT", nullptr, 2, 1};
  TextBuffer with_word;
  append_usage(with_word, Invocation{"half-selection-checker", "--protocol=cms"}, mode);
  EXPECT_EQ(std::string(with_word.c_str()), "half-selection-checker --protocol=cms INPUT ANSWER OUTPUT");
  TextBuffer without_word;
  append_usage(without_word, Invocation{"checker", nullptr}, mode);
  EXPECT_EQ(std::string(without_word.c_str()), "checker INPUT ANSWER OUTPUT");
}

}  // namespace
}  // namespace checker
