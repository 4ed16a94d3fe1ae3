#ifndef CHECKER_SHAPE_H
#define CHECKER_SHAPE_H

#include "partition_problem.h"

namespace checker {

// What the search methods choose by, measured once per question: each
// method's predicate (its *_suits function) reads these and nothing else
// of the test, so that the dispatcher can ask them in any order and no
// method needs another's measures.
struct Shape {
  Items items;
  // Items in the selection asked for.
  int size = 0;
  // Low bits that every weight shares (the same remainder modulo 2^z):
  // every sum of c weights then leaves c times it, and those bits carry
  // nothing. 64 when all weights are equal.
  int shared_low_bits = 0;
  // Bits of the spread of sums of `size` items (see sum_spread_bits), and
  // of the weights themselves.
  int sum_spread_bits = 0;
  int weight_spread_bits = 0;
  // Bits of C(n, size) less sum_spread_bits: how many more selections
  // there are than values their sums can take (the density, in bits;
  // negative when fewer).
  int surplus_bits = 0;
  // Selections so far outnumber the values their sums can take that a
  // random search is all but sure to meet one at once (and the shared low
  // bits leave its joins enough bits to draw at random).
  bool selections_abound = false;
  // Every subset sum fits a signed 64-bit integer, so a sum taken modulo
  // 2^64 is the exact sum.
  bool sums_never_wrap = true;
  // Distinct weights among the items.
  int distinct_values = 0;
};

Shape measure_shape(const Items& items, int size);

// The measures themselves, for methods that need them of other sizes.
// The exact sums that `size` of the items can reach lie in [low, high]:
// the sums of the `size` lightest and of the `size` heaviest.
struct SumRange {
  WideSum low = 0;
  WideSum high = 0;
};
SumRange size_range(const Items& items, int size);

int shared_low_bits(const Items& items);
// Bits of the spread of sums of `size` items, at most 64: about how many
// values their sums can take.
int sum_spread_bits(const Items& items, int size);
int selection_surplus_bits(const Items& items, int size);
bool sums_never_wrap(const Items& items);

}  // namespace checker

#endif  // CHECKER_SHAPE_H
