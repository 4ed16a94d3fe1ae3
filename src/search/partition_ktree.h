#ifndef CHECKER_PARTITION_KTREE_H
#define CHECKER_PARTITION_KTREE_H

#include <cstdint>

#include "partition_problem.h"
#include "shape.h"

namespace checker {

// A randomised four-list generalised-birthday search (Wagner's k-tree
// algorithm, applied to fixed-weight subset sums). Each round splits the
// items at random into four groups, each taking a set count of items (the
// items left over forced in or out), and lists every subset sum of each
// group, sorted by its low bits. Each join then takes the first pair of
// lists' sums that agree with a random R on those low bits and the second
// pair's that agree with the target minus R, and matches the two on the
// whole sum; a match is traced back to its subsets and checked in full.
// Where the goals ask for both n/2 and n - n/2 items (or n is even), the
// other sides of selections adding up to W - target (W the total weight)
// count too, and the joins chain through both totals, so that each match
// after a join's first costs one pair's join instead of two.
// It finds witnesses quickly where solutions are plentiful (dense
// instances: many items for the weights' size) and never proves absence.
//
// The joins of a round run on `limits.threads` threads, which share the
// lists; a witness from the lowest numbered join wins, so the answer does
// not depend on the number of threads. Lists start small and double each
// round, so an easy instance ends in milliseconds; the search runs until
// the deadline (or a fixed number of rounds without one, or `max_rounds`
// when positive).
SearchOutcome ktree_find_total(const Items& items, const TotalGoal* goals, int goal_count,
                        const SearchLimits& limits, ItemSet& witness, int& goal_found,
                        int max_rounds = 0);

// True when `size` of the items have so many more subsets than values
// their sums can take that the search above is all but sure to succeed at
// once: then it is worth trying before an exhaustive method.
bool ktree_suits(const Shape& shape);

}  // namespace checker

#endif  // CHECKER_PARTITION_KTREE_H
