#ifndef CHECKER_PARTITION_DP_H
#define CHECKER_PARTITION_DP_H

#include "partition_problem.h"

namespace checker {

// Exhaustive dynamic programming over (count, sum) with bit sets, for
// weights whose span is small. The weights are sorted and shifted to start
// at 0; the set for count c then only needs the sums between the c
// lightest weights' sum and the highest sum of interest less the lightest
// completion, a window no wider than the distance from the `size`
// lightest weights' sum to that highest sum. Time about n * size * width / 64
// word operations, memory (size + 1) * width bits, and about sqrt(n) times
// that to recover a witness from checkpoints.

// The window width in bits for sums up to `high` with `size` items.
WideSum dp_width(const Items& items, int size, WideSum high);

// True when a search of that width fits the limits' memory and a fixed
// amount of work (about a second).
bool dp_suits(const Items& items, int size, WideSum high, const SearchLimits& limits);

// The largest exact sum in [low, high] that `size` of the items reach:
// found, with the sum and a witness; absent (proved); or unknown when it
// does not fit or runs out of time.
SearchOutcome dp_largest_in(const Items& items, int size, WideSum low, WideSum high,
                     const SearchLimits& limits, ItemSet& witness, WideSum& sum);

}  // namespace checker

#endif  // CHECKER_PARTITION_DP_H
