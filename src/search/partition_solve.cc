#include "partition_solve.h"

#include <algorithm>

#include "partition_bounds.h"
#include "partition_closest.h"
#include "partition_differencing.h"
#include "partition_refine.h"

namespace checker {
namespace {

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

// Whether a split with sides differing by the total's parity alone is
// likely: halves of n/2 items outnumber the sums they can take by the
// factor kPerfectSplitDensityTenths / 10 (about a tenth more than one) or more.
bool perfect_split_likely(const Items& items) {
  const SumRange range = size_range(items, items.n / 2);
  WideSum halves = 1;  // C(n, n/2), exact (see binomials_fit_wide_sum)
  for (int i = 1; i <= items.n / 2; ++i) halves = halves * (items.n - items.n / 2 + i) / i;
  return halves * kPerfectSplitDensityTenths >= (range.high - range.low + 1) * 10;
}

// A side of n/2 items whose total is half the weight, rounded down, or
// the other side of one of n - n/2 items: sides that differ by the
// parity alone, the best there is.
bool perfect_split(const Items& items, const SearchLimits& limits, SolvedSplit& best) {
  const WideSum total = exact_total(items);
  const auto half = static_cast<std::uint64_t>(floor_divide(total, 2));
  const TotalAnswer answer = find_half_with_total_briefly(items, half, limits);
  if (answer.result != SearchOutcome::found) return false;
  ItemSet side = answer.witness;
  if (side.count() != items.n / 2) side = other_side(items, side);
  const WideSum difference = split_gap(total, exact_sum(items, side));
  const WideSum parity = split_parity(total);
  if (difference != parity || difference >= best.difference) return false;
  best.side = side;
  best.difference = difference;
  best.result = SolveResult::most_even;
  best.proofs = kProofParity;
  return true;
}

}  // namespace

namespace {

// The limits of a stage that must leave the time to the last one: its
// rounds counted and its enumerations held to kSolveEarlyStageWork sums,
// the deadline only a guard.
SearchLimits early_stage(const SearchLimits& limits) {
  SearchLimits stage = limits;
  if (limits.deadline != nullptr) stage.guard = limits.deadline;
  stage.deadline = nullptr;
  stage.work = std::min(limits.work, kSolveEarlyStageWork);
  return stage;
}

// The first split: the best of the quick ones, and the least any split
// can differ by.
SolvedSplit first_split(const Items& items) {
  SolvedSplit best;
  best.side = greedy_side(items);
  best.difference = split_gap(exact_total(items), exact_sum(items, best.side));
  if (!sums_never_wrap(items)) {
    best.result = SolveResult::wraps;
    return best;
  }
  const WideSum parity = split_parity(exact_total(items));
  best.least = std::max(parity, extreme_item_gap(items));
  WideSum differenced = 0;
  const ItemSet differencing = differencing_split(items, differenced);
  if (differenced < best.difference) {
    best.side = differencing;
    best.difference = differenced;
  }
  WideSum extreme = 0;
  const ItemSet extremes = extreme_side(items, extreme);
  if (extreme >= 0 && extreme < best.difference) {
    best.side = extremes;
    best.difference = extreme;
  }
  exchange_toward_even(items, best.side, best.difference);
  if (best.difference <= best.least) {  // the bounds prove it: one heavy item, or the parity
    best.result = SolveResult::most_even;
    best.proofs = best.least == parity ? kProofParity : kProofRange;
  }
  return best;
}

// The limits of the look for a side of half the total before the most
// even split is sought, or none (false): where perfect splits are likely,
// the early stage's; where they would only be planted, from
// kPlantedGlanceLeastItems to 64 items, the same, but below
// kPlantedSplitLeastItems, where the closest-sum search proves the most
// even split in time anyway, only a glance of kPlantedGlanceTrials trials.
bool perfect_split_look(const Items& items, const SolvedSplit& best, const SearchLimits& early,
                        SearchLimits& look) {
  if (best.least > 1) return false;
  look = early;
  if (perfect_split_likely(items)) return true;
  if (items.n < kPlantedGlanceLeastItems || items.n > kClosestMostItems) return false;
  if (items.n < kPlantedSplitLeastItems) look.brief_trials = kPlantedGlanceTrials;
  return true;
}

}  // namespace

SolvedSplit solve_most_even(const Items& items, const SearchLimits& limits) {
  SolvedSplit best = first_split(items);
  if (best.result != SolveResult::undecided) return best;
  const SearchLimits early = early_stage(limits);
  SearchLimits look;
  if (perfect_split_look(items, best, early, look) && perfect_split(items, look, best)) return best;

  // Up to 64 items the dispatcher's closest-sum search takes the rest of
  // the time; beyond, its other methods (value counts, dynamic
  // programming, the random search for a perfect split) are asked with
  // counted rounds, and refining the best split takes the rest.
  const bool refining = !closest_suits(measure_shape(items, items.n / 2));
  for (;;) {
    const SplitAnswer better = refining
                                   ? find_more_even_split_briefly(items, best.difference, early)
                                   : find_more_even_split(items, best.difference, limits);
    if (better.result == SearchOutcome::absent) {
      best.result = SolveResult::most_even;
      best.proofs = better.proofs;
      return best;
    }
    // Each split found is strictly more even than the last, so this ends.
    if (better.result != SearchOutcome::found || better.difference >= best.difference) break;
    best.side = better.witness;
    best.difference = better.difference;
    if (better.most_even_proofs != kProofNone) {
      best.result = SolveResult::most_even;
      best.proofs = better.most_even_proofs;
      return best;
    }
  }
  best.result = SolveResult::undecided;
  // Past 64 items: the split refined toward half the total until the limit.
  if (refining && refine_toward(items, exact_total(items), limits, 0, best.side, best.difference)) {
    best.result = SolveResult::most_even;
    best.proofs = kProofParity;
  }
  return best;
}

namespace {

// The total as the check adds it: modulo 2^64, read back as a signed value.
std::int64_t check_total(const Items& items, const ItemSet& side) {
  const std::uint64_t sum = modular_sum(items, side);
  if (sum <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(sum);
  return -static_cast<std::int64_t>(~sum) - 1;
}

}  // namespace

ReferenceTotals reference_totals(const Items& items, const ItemSet& side) {
  const ItemSet rest = other_side(items, side);
  const std::int64_t of_side = check_total(items, side);
  const std::int64_t of_rest = check_total(items, rest);
  ReferenceTotals totals;
  const bool side_first = of_side <= of_rest;
  totals.first = side_first ? of_side : of_rest;
  totals.second = side_first ? of_rest : of_side;
  totals.first_side = side_first ? side : rest;
  return totals;
}

}  // namespace checker
