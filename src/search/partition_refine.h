#ifndef CHECKER_PARTITION_REFINE_H
#define CHECKER_PARTITION_REFINE_H

#include "partition_problem.h"

namespace checker {

// The heaviest item with the lightest others its side can take, or the
// lightest with the heaviest, whichever is most even, over both side
// sizes: the best split where one heavy item needs nearly all the light
// ones on the other side (extreme_item_gap then proves it), and a start
// near it for refining. The n/2 items of one side, and |one side - other
// side|. Needs sums that never wrap.
ItemSet extreme_side(const Items& items, WideSum& difference);

// Swaps one item of `side` for one of the others, the swap that makes
// the sides most even, as long as one makes them more even: milliseconds,
// and a split near even whatever the first one missed (balanced
// differencing pairs one heavy item with the next heaviest, and so can
// leave sides apart by most of its weight). `difference` is |one side -
// other side| on entry and on return; the size of `side` is kept. Needs
// sums that never wrap.
void exchange_toward_even(const Items& items, ItemSet& side, WideSum& difference);

// Past what the closest-sum search takes whole (64 items): rounds of it
// over kRefineFreeItems items, the others kept where `side` has them,
// move `side` (its size kept) toward half of `doubled_goal`. Rounds
// alternate between items drawn at random and a run of neighbours in
// weight from a random place: swapping items of about the same weight
// makes the fine changes a side needs where it must take nearly the
// lightest or heaviest items (one heavy item at the edge of what the
// others can balance). A round that finds nothing in a run of neighbours
// widens the next by two items, up to kRefineMostFreeItems. Each round
// keeps `side` or betters it, so more time only helps.
//
// `gap` is |2 sum(side) - doubled_goal| on entry and on return. Stops
// when it reaches doubled_goal's parity (true: no side can come closer),
// when the limits end, or after `most_rounds` rounds (0: no cap; with no
// deadline, kRefineRoundsWithoutDeadline). Needs sums that never wrap.
bool refine_toward(const Items& items, WideSum doubled_goal, const SearchLimits& limits,
                   int most_rounds, ItemSet& side, WideSum& gap);

}  // namespace checker

#endif  // CHECKER_PARTITION_REFINE_H
