#ifndef CHECKER_PARTITION_DIFFERENCING_H
#define CHECKER_PARTITION_DIFFERENCING_H

#include "partition_problem.h"

namespace checker {

// The balanced largest differencing method (BLDM; Yakir 1996, Mertens
// 1999): the items, heaviest first, are paired off, each pair's members
// on opposite sides; then, as in Karmarkar and Karp's differencing, the
// two partial splits of largest difference are joined with their heavier
// sides apart until one is left. Every partial split holds as many items
// on each side, so the result splits n/2 from n - n/2 (for odd n a
// weightless item pads the pairs). Milliseconds, and for random weights
// sides within about W / n^(log n) of each other.

// The n/2 items of one side of BLDM's split, and |one side - other side|.
// Needs sums that never wrap.
ItemSet differencing_split(const Items& items, WideSum& difference);

}  // namespace checker

#endif  // CHECKER_PARTITION_DIFFERENCING_H
