#ifndef CHECKER_SEARCH_BUDGET_H
#define CHECKER_SEARCH_BUDGET_H

#include <algorithm>

#include "os_services.h"
#include "partition_problem.h"

namespace checker {

// The platform's threads, as the searches take them (SearchLimits::workers).
class PlatformWorkers final : public Workers {
 public:
  bool run(unsigned count, void (*work)(void* context, unsigned index), void* context) override {
    return run_in_parallel(count, work, context);
  }
};

// What each search may use while `tests` tests run at once: they share
// the memory, and cores that no test of its own keeps busy help the
// searches, on the platform's threads (`workers`). No deadline yet.
inline SearchLimits platform_search_limits(unsigned tests, Workers& workers) {
  SearchLimits limits;
  limits.memory_bytes = std::max(kSmallestSearchMemoryBytes, kSearchMemoryBytes / tests);
  limits.threads = std::max(1U, processor_count() / tests);
  limits.workers = &workers;
  return limits;
}

}  // namespace checker

#endif  // CHECKER_SEARCH_BUDGET_H
