#ifndef CHECKER_VALIDATE_OPTIONS_H
#define CHECKER_VALIDATE_OPTIONS_H

#include <cstdint>

#include "time_limit.h"

namespace checker {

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

}  // namespace checker

#endif  // CHECKER_VALIDATE_OPTIONS_H
