#include "time_limit.h"

#include "validate_platform.h"

namespace checker {

bool parse_seconds(const char* text, std::uint64_t& nanoseconds) {
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  std::uint64_t scale = 1000000000U;
  const char* at = text;
  if (*at < '0' || *at > '9') return false;
  for (; *at >= '0' && *at <= '9'; ++at) {
    whole = whole * 10 + static_cast<std::uint64_t>(*at - '0');
    if (whole > 1000000) return false;
  }
  if (*at == '.') {
    ++at;
    for (; *at >= '0' && *at <= '9'; ++at) {
      if (scale >= 10) {
        scale /= 10;
        fraction += static_cast<std::uint64_t>(*at - '0') * scale;
      }
    }
  }
  if (*at != '\0') return false;
  nanoseconds = whole * 1000000000U + fraction;
  return nanoseconds > 0;
}

ClockDeadline::ClockDeadline(std::uint64_t limit) : end_(monotonic_nanoseconds() + limit) {}

bool ClockDeadline::passed() { return monotonic_nanoseconds() >= end_; }

}  // namespace checker
