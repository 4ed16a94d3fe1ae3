/*
 * Three ways to bring one side of a split toward even: a start from the weight order (heaviest
 * item with the lightest, or lightest with the heaviest), greedy one-for-one swaps, and rounds of
 * closest_refine over a few free items. Each takes or returns `side` with its gap, which the next
 * can take up.
 */
#include "partition_refine.h"

#include <algorithm>

#include "partition_closest.h"
#include "search_limits.h"
#include "search_random.h"

namespace checker {

ItemSet extreme_side(const Items& items, WideSum& difference) {
  int order[kMaxSearchItems] = {};
  order_lightest_first(items, order);
  const WideSum total = exact_total(items);
  ItemSet best;
  difference = -1;
  // For odd n both sizes are tried. With n = 1 the first size is 0 and is skipped.
  for (int size : {items.n / 2, items.n - items.n / 2}) {
    if (size < 1) continue;
    ItemSet sides[2];
    // sides[0] is the heaviest plus the size - 1 lightest, and sides[1] the lightest plus the size
    // - 1 heaviest. For example, with size 3 and order a..e: {e, a, b} and {a, e, d}.
    sides[0].add(order[items.n - 1]);
    sides[1].add(order[0]);
    for (int i = 0; i < size - 1; ++i) {
      sides[0].add(order[i]);
      sides[1].add(order[items.n - 1 - i]);
    }
    for (const ItemSet& side : sides) {
      const WideSum gap = split_gap(total, exact_sum(items, side));
      // Only a strictly smaller gap replaces the best, so ties keep the earlier side.
      if (difference >= 0 && gap >= difference) continue;
      difference = gap;
      // A side of n - n/2 items is swapped for its complement, which has the same gap, so the
      // result always holds n/2 items.
      best = size == items.n / 2 ? side : other_side(items, side);
    }
  }
  return best;
}

void exchange_toward_even(const Items& items, ItemSet& side, WideSum& difference) {
  // Taking i off the side and j onto it moves 2 sum(side) - total by
  // 2 (w[j] - w[i]).
  WideSum signed_gap = 2 * exact_sum(items, side) - exact_total(items);
  // Each swap makes the difference strictly smaller; the cap only bounds
  // the time on weights whose differences shrink slowly.
  for (int step = 0; step < kExchangeMostSteps && difference > 0; ++step) {
    // Starting at the current difference, only a strict improvement is taken. When no swap
    // improves, best_in stays -1 and the loop ends.
    WideSum best = difference;
    WideSum best_moved = 0;
    int best_in = -1;
    int best_out = -1;
    for (int i = 0; i < items.n; ++i) {
      if (!side.has(i)) continue;
      for (int j = 0; j < items.n; ++j) {
        if (side.has(j)) continue;
        // Take signed_gap 10, w[j] = 3 and w[i] = 7: moved = 10 + 2 * (3 - 7) = 2.
        const WideSum moved = signed_gap + 2 * (WideSum{items.w[j]} - items.w[i]);
        const WideSum gap = moved < 0 ? -moved : moved;
        if (gap < best) {
          best = gap;
          best_moved = moved;
          best_in = i;
          best_out = j;
        }
      }
    }
    if (best_in < 0) return;
    side.remove(best_in);
    side.add(best_out);
    signed_gap = best_moved;
    difference = best;
  }
}

bool refine_toward(const Items& items, WideSum doubled_goal, const SearchLimits& limits,
                   int most_rounds, ItemSet& side, WideSum& gap) {
  const WideSum parity = split_parity(doubled_goal);
  if (gap <= parity) return true;
  if (items.n <= 0) return false;
  SearchRandom random(limits.seed);
  int by_weight[kMaxSearchItems] = {};
  order_lightest_first(items, by_weight);
  int free_count = std::min(items.n, kRefineFreeItems);
  // With a deadline and a cap of 0, rounds run until out_of_time.
  if (most_rounds <= 0 && limits.deadline == nullptr) most_rounds = kRefineRoundsWithoutDeadline;
  for (int round = 0; most_rounds <= 0 || round < most_rounds; ++round) {
    if (out_of_time(limits)) return false;
    ItemSet free_items;
    if (round % 2 == 0) {
      int order[kMaxSearchItems] = {};
      for (int i = 0; i < items.n; ++i) order[i] = i;
      for (int i = 0; i < free_count; ++i) {
        // A partial shuffle picks free_count distinct items.
        const int pick = i + random.below(items.n - i);
        const int chosen = order[pick];
        order[pick] = order[i];
        order[i] = chosen;
        free_items.add(chosen);
      }
    } else {
      // first is at most n - free_count, so the run stays inside by_weight.
      const int first = random.below(items.n - free_count + 1);
      for (int i = first; i < first + free_count; ++i) free_items.add(by_weight[i]);
    }
    const ClosestAnswer better = closest_refine(items, side, free_items, doubled_goal, gap, limits);
    if (better.result != SearchOutcome::found) {
      // A neighbourhood searched in vain: the next ones are wider.
      if (better.exhaustive && round % 2 == 1) {
        // Only an exhaustive failure on a neighbour run, in the odd rounds, widens the next.
        free_count = std::min({items.n, kRefineMostFreeItems, free_count + 2});
      }
      continue;
    }
    side = better.side;
    gap = better.difference;
    if (gap <= parity) return true;
  }
  return false;
}

}  // namespace checker
