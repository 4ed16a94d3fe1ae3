#ifndef CHECKER_TIME_LIMIT_H
#define CHECKER_TIME_LIMIT_H

#include <cstdint>

#include "partition_problem.h"

namespace checker {

// Seconds a test may take when no --time-limit is given, and the most it
// may be given, in nanoseconds.
inline constexpr std::uint64_t kDefaultTimeLimitNanoseconds = 10ULL * 1000000000ULL;
inline constexpr std::uint64_t kMaxTimeLimitSeconds = 1000000;  // about 11.6 days

// A positive decimal number of seconds ("10", "0.5", ".5", "1e3",
// "2.5e-1"), at most kMaxTimeLimitSeconds, as whole nanoseconds, rounded
// up so that no positive number becomes 0. False when it is not one;
// `above_cap` then says whether it was a number above the cap.
bool parse_seconds(const char* text, std::uint64_t& nanoseconds, bool& above_cap);

// The value of a --time-limit option as above: nullptr when it is one,
// else what is wrong with it, in words for the person who typed it.
const char* parse_time_limit(const char* text, std::uint64_t& nanoseconds);

// A deadline `limit` nanoseconds from its making, on the monotonic clock.
class ClockDeadline final : public Deadline {
 public:
  explicit ClockDeadline(std::uint64_t limit);
  bool passed() override;
  // When it passes, on the monotonic clock.
  std::uint64_t end() const;

 private:
  std::uint64_t end_;
};

}  // namespace checker

#endif  // CHECKER_TIME_LIMIT_H
