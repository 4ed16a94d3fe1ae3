#ifndef CHECKER_PARTITION_SCHROEPPEL_SHAMIR_H
#define CHECKER_PARTITION_SCHROEPPEL_SHAMIR_H

#include <cstdint>

#include "partition_problem.h"
#include "shape.h"

namespace checker {

// Exhaustive search in the modular form of Schroeppel and Shamir's
// four-list algorithm, with item counts. The items are cut into four
// quarters, each listing all its subsets. For every residue R modulo 2^b
// (b such that some 2^16 pairs share a residue) the pairs of the first two
// quarters whose sums are R modulo 2^b go into a hash table, keyed by the
// rest of the sum and their item count; the pairs of the last two whose
// sums are target - R modulo 2^b then look up the sum and count that
// completes them. Every selection is seen under exactly one residue, so
// time is about 2^(n/2) and memory a few MB: it proves absence past
// the reach of plain meet-in-the-middle.
//
// The residues are handed out in blocks to `limits.threads` threads (run
// by `limits.workers`; none: this thread alone); a witness from the lowest
// numbered block wins, so the answer does not depend on the thread count.
// Absence is claimed only when every block was searched to its end.

// True when the items are few enough for the search to end within a
// default time limit, where it is worth starting.
bool schroeppel_shamir_suits(const Shape& shape);

// Whether some goal is met: found with a witness and the goal met
// (`which`), absent (proved for every goal), or unknown (out of time or
// memory, or too many items).
SearchOutcome schroeppel_shamir_find_total(const Items& items, const TotalGoal* goals, int goal_count,
                                    const SearchLimits& limits, ItemSet& witness, int& which);

}  // namespace checker

#endif  // CHECKER_PARTITION_SCHROEPPEL_SHAMIR_H
