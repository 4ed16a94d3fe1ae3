#ifndef CHECKER_TABLE_LOOKUP_H
#define CHECKER_TABLE_LOOKUP_H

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

// The two searches over a walk of first parts: walk(visit) calls
// visit(part, count, sum) for every first part (`part` names it to
// `join`) until visit returns false, and returns whether it reached the
// end; join(part, at) is the selection of that first part and the
// table's entry `at`.

// Whether some goal is met by a first part and an entry of the table:
// found (witness, goal met), absent when the walk ended, else unknown.
template <class Table, class Walk, class Join>
SearchOutcome walk_to_total(const Table& table, const TotalGoal* goals, int goal_count, Walk walk,
                            Join join, ItemSet& witness, int& which) {
  bool found = false;
  const bool finished = walk([&](std::uint64_t part, int count, std::uint64_t sum) {
    std::size_t at = 0;
    const int g = complete_goal(table, goals, goal_count, count, sum, at);
    if (g < 0) return true;
    witness = join(part, at);
    which = g;
    found = true;
    return false;
  });
  if (found) return SearchOutcome::found;
  return finished ? SearchOutcome::absent : SearchOutcome::unknown;
}

// The most even split with `size` items on the side the walk and the
// table make (exact sums, signed keys): found with the optimum once the
// walk ends, or sooner when the sides differ by the total's parity alone,
// which no split beats; unknown otherwise.
template <class Table, class Walk, class Join>
SearchOutcome walk_to_most_even(const Table& table, int size, WideSum total, Walk walk, Join join,
                                ItemSet& witness, WideSum& difference) {
  const WideSum parity = split_parity(total);
  bool have = false;
  const bool finished = walk([&](std::uint64_t part, int count, std::uint64_t sum) {
    // Sums never wrap here, so the 64-bit value is exact.
    const WideSum a = static_cast<std::int64_t>(sum);
    balance_with(table, size - count, total, a, [&](std::size_t pick, WideSum gap) {
      if (have && gap >= difference) return;
      have = true;
      difference = gap;
      witness = join(part, pick);
    });
    return !(have && difference == parity);
  });
  return finished && have ? SearchOutcome::found : SearchOutcome::unknown;
}

}  // namespace checker

#endif  // CHECKER_TABLE_LOOKUP_H
