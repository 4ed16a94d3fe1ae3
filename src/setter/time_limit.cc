#include "time_limit.h"

#include "os_services.h"

namespace checker {
namespace {

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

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
  for (; is_decimal_digit(*at); ++at, ++digits) {
    if (mantissa == 0 && *at == '0') continue;
    if (kept < kSignificantDigits) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
      ++kept;
    } else {
      ++exponent;
    }
  }
  if (*at == '.') {
    for (++at; is_decimal_digit(*at); ++at, ++digits) {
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
    if (!is_decimal_digit(*at)) return false;
    int written = 0;
    for (; is_decimal_digit(*at); ++at) {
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

const char* parse_time_limit(const char* text, std::uint64_t& nanoseconds) {
  bool above_cap = false;
  if (parse_seconds(text, nanoseconds, above_cap)) return nullptr;
  return above_cap ? "--time-limit is at most 1000000 seconds (about 11 days)"
                   : "--time-limit takes a positive number of seconds, such as 10, 0.5 or 1e3";
}

ClockDeadline::ClockDeadline(std::uint64_t limit) : end_(monotonic_nanoseconds() + limit) {}

std::uint64_t ClockDeadline::end() const { return end_; }

bool ClockDeadline::passed() { return monotonic_nanoseconds() >= end_; }

}  // namespace checker
