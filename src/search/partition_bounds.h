#ifndef CHECKER_PARTITION_BOUNDS_H
#define CHECKER_PARTITION_BOUNDS_H

#include <cstdint>

#include "partition_problem.h"
#include "shape.h"

namespace checker {

// When the exact sums of `size` items span fewer than 2^64 values, the one
// exact value in the range that is congruent to `target`; nullopt-like
// false otherwise.
bool unique_candidate(const Items& items, int size, std::uint64_t target, WideSum& candidate);

// Whether every sum of `size` of the items leaves a residue other than
// `target`'s modulo `modulus`: a power of two dividing every difference of
// two weights (which survives sums that wrap), else the greatest common
// divisor of those differences where sums never wrap. A modulus of 0 with
// `excludes` means that all weights are equal, so one sum is reachable.
struct ModularBound {
  bool excludes = false;
  std::uint64_t modulus = 0;
};
ModularBound modular_bound(const Items& items, int size, std::uint64_t target);

// The proofs (kProofRange, kProofModular) that no `size` of the items add
// up to `target` modulo 2^64, or kProofNone when neither bound excludes it.
unsigned bound_excludes_total(const Items& items, int size, std::uint64_t target);

// The least |one side - other side| that the extreme items allow: the
// side holding the heaviest item, of n/2 or n - n/2 items, weighs at least
// that item and the lightest others it can take; where that is more than
// half the total, no split is closer (one heavy item that the others
// cannot balance). Likewise the side holding the lightest item. 0 where
// neither bounds it.
WideSum extreme_item_gap(const Items& items);

// Whether one of the extreme selections of `size` items (the lightest,
// the heaviest, the heaviest item with the lightest others, the lightest
// with the heaviest others) adds up to `target` modulo 2^64: the split
// that the extreme items' bound proves most even, found without a search.
bool extreme_selection(const Items& items, int size, std::uint64_t target, ItemSet& witness);

}  // namespace checker

#endif  // CHECKER_PARTITION_BOUNDS_H
