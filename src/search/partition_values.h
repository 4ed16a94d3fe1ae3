#ifndef CHECKER_PARTITION_VALUES_H
#define CHECKER_PARTITION_VALUES_H

#include <cstdint>

#include "partition_problem.h"
#include "shape.h"

namespace checker {

// Exhaustive search over value counts, for items with few distinct
// weights: a selection is fixed, up to which equal items it takes, by how
// many items of each distinct weight it holds. The distinct weights are
// split in two halves; every count vector of the second half is listed
// with its count of items and its sum, sorted, and every count vector of
// the first half looks up its complement (meet-in-the-middle over count
// vectors). Time and memory grow with the product of (multiplicity + 1)
// over each half, not with 2^n: two distinct weights among 104 items make
// tables of about 50 entries.

// True when the distinct weights are repeated (fewer than n of them) and
// the tables for `items` fit `limits`, with at most 2^table_bits count
// vectors for each half.
bool values_suits(const Shape& shape, const SearchLimits& limits,
                  int table_bits = kValueCountsTableBits);

// Whether some goal is met: `size` items adding up to `target` modulo
// 2^64. Found with a witness and the goal met (`which`), absent (proved for
// every goal), or unknown when it does not fit or runs out of time.
SearchOutcome values_find_total(const Items& items, const TotalGoal* goals, int goal_count,
                         const SearchLimits& limits, ItemSet& witness, int& which);

// The most even split with `size` items on one side: the selection whose
// exact sum s makes |2s - total| least. Needs sums that never wrap. Found
// (the optimum, with `difference` = |2s - total|) or unknown.
SearchOutcome values_most_even(const Items& items, int size, const SearchLimits& limits,
                        ItemSet& witness, WideSum& difference);

}  // namespace checker

#endif  // CHECKER_PARTITION_VALUES_H
