#ifndef CHECKER_VALIDATE_OPTIONS_H
#define CHECKER_VALIDATE_OPTIONS_H

#include <cstdint>

namespace checker {

// Seconds a test may take when no --time-limit is given, and the most it
// may be given, in nanoseconds.
inline constexpr std::uint64_t kDefaultTimeLimitNanoseconds = 10ULL * 1000000000ULL;
inline constexpr std::uint64_t kMaxTimeLimitSeconds = 1000000;  // about 11.6 days

// The command line of --validate, after the mode word.
struct ValidateOptions {
  const char* answer = nullptr;  // --answer FILE
  std::uint64_t time_limit = kDefaultTimeLimitNanoseconds;
  const char* paths[2] = {nullptr, nullptr};
  int path_count = 0;
};

// Options may come before, between or after the paths. On a usage error
// `problem` says what is wrong, in words for the person who typed it.
struct ParsedOptions {
  bool ok = true;
  const char* problem = nullptr;
};
ParsedOptions parse_validate_options(int argc, char** argv, ValidateOptions& options);

// A positive decimal number of seconds ("10", "0.5", ".5", "1e3",
// "2.5e-1"), at most kMaxTimeLimitSeconds, as whole nanoseconds, rounded
// up so that no positive number becomes 0. False when it is not one.
bool parse_seconds(const char* text, std::uint64_t& nanoseconds, bool& above_cap);

}  // namespace checker

#endif  // CHECKER_VALIDATE_OPTIONS_H
