#include "solve.h"

#include <algorithm>

#include "partition_bounds.h"

namespace checker {
namespace {

WideSum absolute(WideSum value) { return value < 0 ? -value : value; }

// Heaviest first, the pair members on opposite sides, the heavier of each
// pair on the lighter side; an odd item out joins the lighter side, which
// then holds n - n/2 items. Never far from even, and always a split of the
// right sizes, so the search starts from a bound that most splits miss.
ItemSet greedy_side(const Items& items) {
  int order[kMaxSearchItems];
  for (int i = 0; i < items.n; ++i) order[i] = i;
  std::sort(order, order + items.n, [&](int a, int b) { return items.w[a] > items.w[b]; });
  ItemSet sides[2];
  WideSum sums[2] = {0, 0};
  int at = 0;
  for (; at + 1 < items.n; at += 2) {
    const int lighter = sums[0] <= sums[1] ? 0 : 1;
    sides[lighter].add(order[at]);
    sums[lighter] += items.w[order[at]];
    sides[1 - lighter].add(order[at + 1]);
    sums[1 - lighter] += items.w[order[at + 1]];
  }
  if (at < items.n) {
    // The lighter side takes the last item and becomes the larger side.
    const int lighter = sums[0] <= sums[1] ? 0 : 1;
    sides[lighter].add(order[at]);
    return sides[1 - lighter];
  }
  return sides[0];
}

}  // namespace

SolvedSplit solve_most_even(const Items& items, const SearchLimits& limits) {
  SolvedSplit best;
  best.side = greedy_side(items);
  const WideSum side_sum = exact_sum(items, best.side);
  best.difference = absolute(exact_sum(items, other_side(items, best.side)) - side_sum);
  if (!sums_never_wrap(items)) {
    best.result = SolveResult::wraps;
    return best;
  }
  for (;;) {
    const SplitAnswer better = find_more_even_split(items, best.difference, limits);
    if (better.result == Search::absent) {
      best.result = SolveResult::most_even;
      best.proofs = better.proofs;
      return best;
    }
    // Each split found is strictly more even than the last, so this ends.
    if (better.result != Search::found || better.difference >= best.difference) {
      best.result = SolveResult::undecided;
      return best;
    }
    best.side = better.witness;
    best.difference = better.difference;
    if (better.most_even_proofs != kProofNone) {
      best.result = SolveResult::most_even;
      best.proofs = better.most_even_proofs;
      return best;
    }
  }
}

}  // namespace checker
