#include "validate_options.h"

#include <cstring>

namespace checker {

ParsedOptions parse_validate_options(int argc, char** argv, ValidateOptions& options) {
  const auto usage_error = [](const char* problem) {
    ParsedOptions parsed;
    parsed.ok = false;
    parsed.problem = problem;
    return parsed;
  };
  for (int i = 0; i < argc; ++i) {
    const char* argument = argv[i];
    const bool answer = std::strcmp(argument, "--answer") == 0;
    if (answer || std::strcmp(argument, "--time-limit") == 0) {
      if (i + 1 >= argc) return usage_error("an option lacks its value");
      const char* value = argv[++i];
      if (answer) {
        // Only one witness is written: a second answer file would be left
        // as it was, perhaps stale.
        if (options.answer != nullptr) return usage_error("--answer is given twice");
        options.answer = value;
        continue;
      }
      if (const char* problem = parse_time_limit(value, options.time_limit)) {
        return usage_error(problem);
      }
    } else if (argument[0] == '-' && argument[1] == '-' && argument[2] != '\0') {
      return usage_error("unknown option");
    } else if (options.path_count == 2) {
      return usage_error("too many paths");
    } else {
      options.paths[options.path_count++] = argument;
    }
  }
  if (options.path_count == 0) return usage_error("no test given");
  return ParsedOptions{};
}

}  // namespace checker
