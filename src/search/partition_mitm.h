#ifndef CHECKER_PARTITION_MITM_H
#define CHECKER_PARTITION_MITM_H

#include <cstdint>

#include "partition_problem.h"
#include "shape.h"

namespace checker {

// Exhaustive meet-in-the-middle (Horowitz and Sahni) with the count of
// items kept: the subsets of the second half are listed by count and
// sorted by sum, and every subset of the first half, walked in Gray-code
// order, looks up its complement by binary search. Time about 2^(n/2) * n,
// memory 32 bytes * 2^(n/2) (the table and its sorting space).

// True when the tables for `items` fit `limits`.
bool mitm_suits(const Shape& shape, const SearchLimits& limits);

// Whether some goal is met: `size` items adding up to `target` modulo
// 2^64. Found with a witness and the goal met (`which`), absent (proved for
// every goal), or unknown when out of time or memory. One table serves
// every goal.
SearchOutcome mitm_find_total(const Items& items, const TotalGoal* goals, int goal_count,
                       const SearchLimits& limits, ItemSet& witness, int& which);

// The most even split with `size` items on one side: the subset whose
// exact sum s makes |2s - total| least. Needs sums that never wrap. Found
// (the optimum, with `difference` = |2s - total|) or unknown.
SearchOutcome mitm_most_even(const Items& items, int size, const SearchLimits& limits,
                      ItemSet& witness, WideSum& difference);

}  // namespace checker

#endif  // CHECKER_PARTITION_MITM_H
