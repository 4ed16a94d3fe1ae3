#include "partition_search.h"

#include <algorithm>

#include "partition_bounds.h"
#include "partition_closest.h"
#include "partition_dp.h"
#include "partition_ktree.h"
#include "partition_mitm.h"
#include "partition_reduce.h"
#include "partition_values.h"
#include "partition_representation.h"
#include "partition_schroeppel_shamir.h"

namespace checker {
namespace {

WideSum floor_half(WideSum value) { return floor_divide(value, 2); }

// The sizes a selection may have: n/2 and n - n/2, the same for even n.
int selection_sizes(const Items& items, int sizes[2]) {
  sizes[0] = items.n / 2;
  sizes[1] = items.n - items.n / 2;
  return sizes[0] == sizes[1] ? 1 : 2;
}

// Exhaustive search for one size by dynamic programming over the reduced
// weights (see partition_reduce.h), on the size or on its complement,
// whichever has the narrower window, for each exact sum the total can
// stand for.
Search dynamic_total(const Items& items, int size, std::uint64_t total, const SearchLimits& limits,
                     ItemSet& witness, unsigned& proofs) {
  ReducedItems reduced;
  if (!reduce_exact(items, reduced) && !reduce_modular(items, reduced)) return Search::unknown;
  const ReducedTargets targets = reduced_targets(reduced, size, total);
  if (targets.count == 0) {
    proofs |= kProofRange;  // out of the reduced weights' reach
    return Search::absent;
  }
  if (targets.count > kDpMostCandidates) return Search::unknown;
  const Items q = reduced.items();
  const WideSum q_total = exact_total(q);
  const int other = items.n - size;
  bool settled = true;
  for (WideSum c = 0; c < targets.count; ++c) {
    const WideSum candidate = targets.first + c * targets.step;
    const WideSum rest = q_total - candidate;
    const bool flip = dp_width(q, other, rest) < dp_width(q, size, candidate);
    const int dp_size = flip ? other : size;
    const WideSum dp_target = flip ? rest : candidate;
    if (!dp_fits(q, dp_size, dp_target, limits)) return Search::unknown;
    WideSum reached = 0;
    const Search result = dp_largest_in(q, dp_size, dp_target, dp_target, limits, witness, reached);
    if (result == Search::found) {
      if (flip) witness = other_side(items, witness);
      return result;
    }
    if (result == Search::unknown) settled = false;
  }
  if (!settled) return Search::unknown;
  proofs |= kProofDynamic;
  return Search::absent;
}

// The sides of `size` items that beat `bound`, by dynamic programming over
// the reduced weights: the largest side sum in [low, high] (high being half
// the total, so that the other side is at least as heavy), kept in
// `answer` when it is more even than what is there. False when it does
// not fit or runs out of time.
bool dynamic_most_even(const Items& items, int size, WideSum low, WideSum high, int half_size,
                       const SearchLimits& limits, SplitAnswer& answer) {
  ReducedItems reduced;
  if (!reduce_exact(items, reduced)) return false;
  const Items q = reduced.items();
  const SumRange reach = size_range(q, size);
  const auto scale = static_cast<WideSum>(reduced.scale);
  const WideSum base = static_cast<WideSum>(size) * reduced.base;
  // Side sum base + scale * Q in [low, high], Q within what `size` reach.
  WideSum q_low = -floor_divide(base - low, scale);
  WideSum q_high = floor_divide(high - base, scale);
  q_low = q_low > reach.low ? q_low : reach.low;
  q_high = q_high < reach.high ? q_high : reach.high;
  if (q_low > q_high) return true;  // no side of that size beats the bound
  ItemSet side;
  WideSum reached = 0;
  if (q_high == reach.high) {
    // The heaviest `size` items are the best side of that size, with no
    // table at all: common where weights cluster around a large value
    // and n is odd, so that the smaller side is the lighter whatever it
    // holds.
    int order[kMaxSearchItems];
    for (int i = 0; i < items.n; ++i) order[i] = i;
    std::sort(order, order + items.n, [&](int a, int b) { return q.w[a] > q.w[b]; });
    for (int i = 0; i < size; ++i) side.add(order[i]);
    reached = reach.high;
  } else {
    if (!dp_fits(q, size, q_high, limits)) return false;
    const Search result = dp_largest_in(q, size, q_low, q_high, limits, side, reached);
    if (result == Search::unknown) return false;
    if (result == Search::absent) return true;
  }
  const WideSum difference = exact_total(items) - 2 * (base + scale * reached);
  if (answer.result != Search::found || difference < answer.difference) {
    answer.result = Search::found;
    answer.difference = difference;
    answer.witness = size == half_size ? side : other_side(items, side);
  }
  return true;
}

// Density about one: a few trials of the representation technique, which
// finds a witness where there is one, then an exhaustive four-list search
// where it can end in time, which also proves absence; then the
// representation technique until the deadline.
void band_find_total(const Items& items, const TotalGoal* open, int open_count,
                     const SearchLimits& limits, TotalAnswer& answer) {
  int which = 0;
  const bool exhaustive = schroeppel_shamir_worth(items);
  if (exhaustive) {
    if (representation_find_total(items, open, open_count, limits, answer.witness, which,
                                  kRepresentationTrialsFirst) == Search::found) {
      answer.result = Search::found;
      answer.found_by = Finder::representation;
      return;
    }
    const Search result =
        schroeppel_shamir_find_total(items, open, open_count, limits, answer.witness, which);
    if (result == Search::found) {
      answer.result = Search::found;
      answer.found_by = Finder::schroeppel_shamir;
      return;
    }
    if (result == Search::absent) {
      answer.result = Search::absent;
      answer.proofs |= kProofSchroeppelShamir;
      return;
    }
  }
  if (representation_find_total(items, open, open_count, limits, answer.witness, which) ==
      Search::found) {
    answer.result = Search::found;
    answer.proofs = kProofNone;
    answer.found_by = Finder::representation;
  }
}

}  // namespace

TotalAnswer find_half_with_total(const Items& items, std::uint64_t total,
                                 const SearchLimits& limits) {
  TotalAnswer answer;
  if (items.n <= 0) {
    if (total == 0) {
      answer.result = Search::found;
    } else {
      answer.result = Search::absent;
      answer.proofs = kProofEmpty;
    }
    return answer;
  }

  int sizes[2];
  const int size_count = selection_sizes(items, sizes);
  TotalGoal open[2];  // the sizes still undecided
  int open_count = 0;
  for (int s = 0; s < size_count; ++s) {
    const unsigned bounds = bound_excludes_total(items, sizes[s], total);
    if (bounds != kProofNone) {
      answer.proofs |= bounds;
    } else if (sizes[s] == 0) {
      if (total == 0) {  // the empty selection
        answer.result = Search::found;
        return answer;
      }
      answer.proofs |= kProofRange;
    } else if (extreme_selection(items, sizes[s], total, answer.witness)) {
      answer.result = Search::found;  // the split of one heavy item, say
      return answer;
    } else {
      open[open_count++] = TotalGoal{sizes[s], total};
    }
  }

  // Few distinct weights: exhaustive over how many items of each weight
  // are taken, in milliseconds where the tables are small. The random
  // search would crawl there, its lists' sums crowding on a few values.
  int which = 0;
  const auto value_counts = [&](int table_bits) {
    if (open_count == 0 || !values_fit(items, limits, table_bits)) return false;
    const Search result = values_find_total(items, open, open_count, limits, answer.witness, which);
    if (result == Search::unknown) return false;
    answer.result = result;
    if (result == Search::absent) answer.proofs |= kProofValueCounts;
    return true;
  };
  if (value_counts(kValueCountsQuickBits)) return answer;
  // Where witnesses abound, a few quick rounds of the random search beat
  // enumerating everything. Nearer density one they are slow and seldom
  // lucky; the representation technique's trials take over there.
  if (open_count > 0 && items.n >= kQuickTryItems && ktree_plentiful(items, open[0].size) &&
      !representation_suits(items, open[0].size) &&
      ktree_find_total(items, open, open_count, limits, answer.witness, which, kQuickTryRounds) ==
          Search::found) {
    answer.result = Search::found;
    return answer;
  }
  // Exhaustive: meet-in-the-middle for every open size at once where it
  // fits, else dynamic programming size by size where the span allows.
  int still_open = 0;
  if (open_count > 0 && mitm_fits(items, limits)) {
    const Search result = mitm_find_total(items, open, open_count, limits, answer.witness, which);
    if (result == Search::found) {
      answer.result = Search::found;
      return answer;
    }
    if (result == Search::absent) {
      answer.proofs |= kProofMeetInMiddle;
    } else {
      still_open = open_count;
    }
  } else {
    for (int s = 0; s < open_count; ++s) {
      const Search result =
          dynamic_total(items, open[s].size, total, limits, answer.witness, answer.proofs);
      if (result == Search::found) {
        answer.result = Search::found;
        return answer;
      }
      if (result == Search::unknown) open[still_open++] = open[s];
    }
  }
  if (still_open == 0) {
    answer.result = Search::absent;
    return answer;
  }
  open_count = still_open;
  if (value_counts(kValueCountsTableBits)) return answer;

  // Sums far from the ends of 64 bits, up to 64 items: the closest-sum
  // enumeration aimed at the total decides it, where the random search
  // can miss the few witnesses a shape leaves (one heavy item).
  if (closest_fits(items) && !representation_suits(items, open[0].size)) {
    bool settled = true;
    for (int s = 0; s < still_open; ++s) {
      const Search result = closest_find_total(items, open[s].size, static_cast<std::int64_t>(total),
                                               limits, answer.witness);
      if (result == Search::found) {
        answer.result = Search::found;
        return answer;
      }
      settled = settled && result == Search::absent;
    }
    if (settled) {
      answer.result = Search::absent;
      answer.proofs |= kProofClosestSums;
      return answer;
    }
    if (out_of_time(limits)) return answer;
  }
  if (representation_suits(items, open[0].size)) {
    band_find_total(items, open, still_open, limits, answer);
  } else if (ktree_find_total(items, open, still_open, limits, answer.witness, which) ==
             Search::found) {
    answer.result = Search::found;
    answer.proofs = kProofNone;
  }
  return answer;
}

SplitAnswer find_more_even_split(const Items& items, WideSum bound, const SearchLimits& limits) {
  SplitAnswer answer;
  const WideSum total = exact_total(items);
  const WideSum parity = total % 2 != 0 ? 1 : 0;
  if (bound <= parity) {
    answer.result = Search::absent;
    answer.proofs = kProofParity;
    return answer;
  }
  if (!sums_never_wrap(items)) return answer;
  if (bound <= extreme_item_gap(items)) {  // one heavy item the others cannot balance
    answer.result = Search::absent;
    answer.proofs = kProofRange;
    return answer;
  }
  const int size = items.n / 2;
  if (items.n <= 0) {
    answer.result = Search::found;  // the empty split, sides 0 and 0
    answer.difference = 0;
    return answer;
  }

  int sizes[2];
  const int size_count = selection_sizes(items, sizes);
  const WideSum high = floor_half(total);
  TotalGoal goals[4];
  int goal_count = 0;
  const WideSum halves[2] = {high, total - high};
  for (int s = 0; s < size_count; ++s) {
    for (int h = 0; h < (halves[0] == halves[1] ? 1 : 2); ++h) {
      const auto half = static_cast<std::uint64_t>(halves[h]);
      // A side that the bounds rule out is not worth a search.
      if (bound_excludes_total(items, sizes[s], half) == kProofNone) {
        goals[goal_count++] = TotalGoal{sizes[s], half};
      }
    }
  }
  // A perfect split (sides differ by the parity alone) is the best there
  // is; where splits abound, a quick random search finds one first.
  const auto perfect_split = [&](int max_rounds) {
    ItemSet side;
    int which = 0;
    if (ktree_find_total(items, goals, goal_count, limits, side, which, max_rounds) != Search::found) {
      return false;
    }
    answer.result = Search::found;
    answer.difference = parity;
    answer.witness = goals[which].size == size ? side : other_side(items, side);
    answer.most_even_proofs = kProofParity;
    return true;
  };

  // The exhaustive methods find the most even split of all, which
  // answers the question either way.
  ItemSet best;
  WideSum difference = 0;
  const auto judge_most_even = [&](Search result, unsigned proof) {
    if (result != Search::found) return;
    if (difference < bound) {
      answer.result = Search::found;
      answer.witness = best;
      answer.difference = difference;
      answer.most_even_proofs = proof;
    } else {
      answer.result = Search::absent;
      answer.proofs = proof;
    }
  };
  const auto value_counts = [&](int table_bits) {
    if (!values_fit(items, limits, table_bits)) return false;
    judge_most_even(values_most_even(items, size, limits, best, difference), kProofValueCounts);
    return answer.result != Search::unknown;
  };
  if (value_counts(kValueCountsQuickBits)) return answer;
  if (items.n >= kQuickTryItems && ktree_plentiful(items, size) && perfect_split(kQuickTryRounds)) {
    return answer;
  }
  // One side of every split holds at most half the total: the largest such
  // side reachable, over both sizes, is the most even split. Only sides
  // that beat the bound are of interest. Where the span of weights is
  // small (clustered weights), this takes milliseconds.
  const WideSum low = floor_half(total - bound) + 1;
  bool settled = true;
  for (int s = 0; s < size_count; ++s) {
    settled = dynamic_most_even(items, sizes[s], low, high, size, limits, answer) && settled;
  }
  if (answer.result == Search::found) {
    if (settled) answer.most_even_proofs = kProofDynamic;
    return answer;
  }
  if (settled) {
    answer.result = Search::absent;
    answer.proofs = kProofDynamic;
    return answer;
  }
  answer = SplitAnswer{};

  // Up to 64 items: the closest-sum enumeration, exhaustive where time
  // allows, else the most even split of the sums it went through.
  if (closest_fits(items)) {
    const ClosestAnswer closest = closest_most_even(items, bound, limits);
    if (closest.result != Search::unknown || closest.exhaustive) {
      const unsigned proof = closest.result == Search::found && closest.difference == parity
                                 ? kProofParity
                                 : kProofClosestSums;
      answer.result = closest.result;
      answer.witness = closest.side;
      answer.difference = closest.difference;
      if (closest.result == Search::absent) answer.proofs = proof;
      if (closest.result == Search::found && closest.exhaustive) answer.most_even_proofs = proof;
      return answer;
    }
    if (out_of_time(limits)) return answer;
  }
  if (mitm_fits(items, limits)) {
    judge_most_even(mitm_most_even(items, size, limits, best, difference), kProofMeetInMiddle);
    if (answer.result != Search::unknown) return answer;
  }
  answer = SplitAnswer{};
  if (value_counts(kValueCountsTableBits)) return answer;

  perfect_split(0);
  return answer;
}

}  // namespace checker
