#ifndef CHECKER_TESTS_CLOCK_UNITS_H
#define CHECKER_TESTS_CLOCK_UNITS_H

#include <cstdint>

namespace checker {

// The platform's clock counts nanoseconds.
constexpr std::uint64_t kMillisecond = 1000000;

}  // namespace checker

#endif  // CHECKER_TESTS_CLOCK_UNITS_H
