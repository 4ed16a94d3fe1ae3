#ifndef CHECKER_TIME_LIMIT_H
#define CHECKER_TIME_LIMIT_H

#include <cstdint>

#include "partition_problem.h"

namespace checker {

// A positive number of seconds with an optional fraction ("10", "0.5"), at
// most a million, as nanoseconds. False for anything else.
bool parse_seconds(const char* text, std::uint64_t& nanoseconds);

// A deadline `limit` nanoseconds from its making, on the monotonic clock.
class ClockDeadline final : public Deadline {
 public:
  explicit ClockDeadline(std::uint64_t limit);
  bool passed() override;

 private:
  std::uint64_t end_;
};

}  // namespace checker

#endif  // CHECKER_TIME_LIMIT_H
