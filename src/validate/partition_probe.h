#ifndef CHECKER_PARTITION_PROBE_H
#define CHECKER_PARTITION_PROBE_H

#include <cstddef>
#include <cstdint>

#include "partition_problem.h"
#include "radix_sort.h"

namespace checker {

// Lookups shared by the exhaustive searches whose second part is a table
// of sums grouped by item count and sorted within each group (the
// meet-in-the-middle half table, the value-count vector table). A Table
// has has_count(c), begin(c), end(c), lower_bound(c, key) and entries
// with a `key`.

// The first goal that a first part of `count` items adding up to `sum`
// (modulo 2^64) can meet, with the entry of the table that completes it:
// the goal's number and `at`, or -1 when no goal can be met.
template <class Table>
int complete_goal(const Table& table, const TotalGoal* goals, int goal_count, int count,
                  std::uint64_t sum, std::size_t& at) {
  for (int g = 0; g < goal_count; ++g) {
    const int rest = goals[g].size - count;
    if (!table.has_count(rest)) continue;
    const std::uint64_t want = goals[g].target - sum;
    at = table.lower_bound(rest, want);
    if (at != table.end(rest) && table[at].key == want) return g;
  }
  return -1;
}

// The entries of `rest` items (exact sums, sign-flipped keys) that bring a
// first part's sum `a` nearest to half the total from above and from
// below: keep(entry, gap) for each, gap being the difference of the split's
// two sides.
template <class Table, class Keep>
void balance_with(const Table& table, int rest, WideSum total, WideSum a, Keep keep) {
  if (!table.has_count(rest)) return;
  // The least b with 2(a + b) >= total, then its predecessor.
  const auto key = static_cast<std::uint64_t>(balancing_sum(total, a)) ^ kSignFlip;
  const std::size_t at = table.lower_bound(rest, key);
  for (std::size_t pick : {at, at - 1}) {
    if (pick < table.begin(rest) || pick >= table.end(rest)) continue;
    const WideSum b = static_cast<std::int64_t>(table[pick].key ^ kSignFlip);
    keep(pick, split_gap(total, a + b));
  }
}

}  // namespace checker

#endif  // CHECKER_PARTITION_PROBE_H
