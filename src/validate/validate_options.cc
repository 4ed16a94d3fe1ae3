#include "validate_options.h"

#include <cstring>

namespace checker {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits past this many cannot change a time limit in nanoseconds.
constexpr int kSignificantDigits = 18;

}  // namespace

bool parse_seconds(const char* text, std::uint64_t& nanoseconds, bool& above_cap) {
  above_cap = false;
  // The digits as an integer `mantissa` times 10^`exponent`.
  std::uint64_t mantissa = 0;
  int exponent = 0;
  int digits = 0;
  int kept = 0;
  const char* at = text;
  for (; is_digit(*at); ++at, ++digits) {
    if (mantissa == 0 && *at == '0') continue;
    if (kept < kSignificantDigits) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
      ++kept;
    } else {
      ++exponent;
    }
  }
  if (*at == '.') {
    for (++at; is_digit(*at); ++at, ++digits) {
      if (mantissa == 0 && *at == '0') {
        --exponent;
      } else if (kept < kSignificantDigits) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
        ++kept;
        --exponent;
      }
    }
  }
  if (digits == 0) return false;
  if (*at == 'e' || *at == 'E') {
    ++at;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+') ++at;
    if (!is_digit(*at)) return false;
    int written = 0;
    for (; is_digit(*at); ++at) {
      if (written < 100000) written = written * 10 + (*at - '0');
    }
    exponent += negative ? -written : written;
  }
  if (*at != '\0') return false;
  if (mantissa == 0) return false;
  // Nanoseconds are seconds times 10^9: scale the mantissa by 10^(exponent
  // + 9), stopping as soon as it is past the cap, and round a fraction of
  // a nanosecond up.
  exponent += 9;
  constexpr std::uint64_t kCap = kMaxTimeLimitSeconds * 1000000000ULL;
  bool fraction = false;
  for (; exponent > 0; --exponent) {
    if (mantissa > kCap) break;
    mantissa *= 10;
  }
  for (; exponent < 0 && mantissa > 0; ++exponent) {
    fraction = fraction || mantissa % 10 != 0;
    mantissa /= 10;
  }
  if (exponent < 0 || fraction) ++mantissa;
  if (mantissa > kCap) {
    above_cap = true;
    return false;
  }
  nanoseconds = mantissa;
  return true;
}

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
      bool above_cap = false;
      if (!parse_seconds(value, options.time_limit, above_cap)) {
        return usage_error(above_cap ? "--time-limit is at most 1000000 seconds (about 11 days)"
                                     : "--time-limit takes a positive number of seconds, such as "
                                       "10, 0.5 or 1e3");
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
