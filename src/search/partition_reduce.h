#ifndef CHECKER_PARTITION_REDUCE_H
#define CHECKER_PARTITION_REDUCE_H

#include <cstdint>

#include "partition_problem.h"

namespace checker {

// The weights written as base + scale * q[i] with every q[i] >= 0 and as
// small as can be, so that a search over sums of a fixed number of items
// works on the q: a sum of k weights is k * base + scale * (the sum of
// their q). Weights clustered around a large value, or sharing a large
// common divisor or power of two, reduce to small q, for which dynamic
// programming fits where it did not on the weights themselves.
//
// Exact: base is the lightest weight and scale the greatest common divisor
// of the differences from it; needs sums that never wrap. Modular: the
// equation holds modulo 2^64, scale is the largest power of two dividing
// every difference (2^shift), and base is chosen so that the q span the
// least range (the largest gap between the weights' residues is left out).
struct ReducedItems {
  std::int64_t q[kMaxSearchItems] = {};
  int n = 0;
  bool exact = false;
  WideSum base = 0;         // exact; modular: the base modulo 2^64
  std::uint64_t scale = 1;  // exact: the divisor; modular: 2^shift
  int shift = 0;            // modular only

  Items items() const { return Items{q, n}; }
};

// False when the weights are all equal (the bounds settle every question
// then) or some q does not fit a signed 64-bit integer.
bool reduce_exact(const Items& items, ReducedItems& reduced);
bool reduce_modular(const Items& items, ReducedItems& reduced);

// The q-sums of `size` items that make their weights add up to `target`
// (modulo 2^64 when modular), within what `size` of the q can reach:
// first, first + step, ... (count of them). A count of 0 proves that no
// `size` items reach the target.
struct ReducedTargets {
  WideSum first = 0;
  WideSum step = 0;
  WideSum count = 0;
};
ReducedTargets reduced_targets(const ReducedItems& reduced, int size, std::uint64_t target);

}  // namespace checker

#endif  // CHECKER_PARTITION_REDUCE_H
