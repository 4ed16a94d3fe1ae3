#include "partition_search.h"

#include "partition_bounds.h"
#include "partition_dp.h"
#include "partition_ktree.h"
#include "partition_mitm.h"
#include "partition_representation.h"
#include "partition_schroeppel_shamir.h"

namespace checker {
namespace {

// From this many items a quick random search may save an exhaustive one.
constexpr int kQuickTryItems = 30;
constexpr int kQuickTryRounds = 3;

WideSum total_weight(const Items& items) {
  WideSum total = 0;
  for (int i = 0; i < items.n; ++i) total += items.w[i];
  return total;
}

// Rounds toward minus infinity, unlike the built-in division.
WideSum floor_half(WideSum value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// The sizes a selection may have: n/2 and n - n/2, the same for even n.
int selection_sizes(const Items& items, int sizes[2]) {
  sizes[0] = items.n / 2;
  sizes[1] = items.n - items.n / 2;
  return sizes[0] == sizes[1] ? 1 : 2;
}

// Exhaustive search for one size by dynamic programming, on the size or on
// its complement, whichever has the narrower window.
Search dynamic_total(const Items& items, int size, std::uint64_t total, const SearchLimits& limits,
                     ItemSet& witness, unsigned& proofs) {
  WideSum candidate = 0;
  if (!unique_candidate(items, size, total, candidate)) return Search::unknown;
  const WideSum rest = total_weight(items) - candidate;
  const int other = items.n - size;
  const bool flip = dp_width(items, other, rest) < dp_width(items, size, candidate);
  const int dp_size = flip ? other : size;
  const WideSum dp_target = flip ? rest : candidate;
  if (!dp_fits(items, dp_size, dp_target, limits)) return Search::unknown;
  WideSum reached = 0;
  const Search result = dp_largest_in(items, dp_size, dp_target, dp_target, limits, witness, reached);
  if (result == Search::absent) proofs |= kProofDynamic;
  if (result == Search::found && flip) witness = other_side(items, witness);
  return result;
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
    } else {
      open[open_count++] = TotalGoal{sizes[s], total};
    }
  }

  // Where witnesses abound, a few quick rounds of the random search beat
  // enumerating everything.
  int which = 0;
  if (open_count > 0 && items.n >= kQuickTryItems && ktree_plentiful(items, open[0].size) &&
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
  const WideSum total = total_weight(items);
  const WideSum parity = total % 2 != 0 ? 1 : 0;
  if (bound <= parity) {
    answer.result = Search::absent;
    answer.proofs = kProofParity;
    return answer;
  }
  if (!sums_never_wrap(items)) return answer;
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
      goals[goal_count++] = TotalGoal{sizes[s], static_cast<std::uint64_t>(halves[h])};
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
    return true;
  };
  if (items.n >= kQuickTryItems && ktree_plentiful(items, size) && perfect_split(kQuickTryRounds)) {
    return answer;
  }

  if (mitm_fits(items, limits)) {
    ItemSet best;
    WideSum difference = 0;
    if (mitm_most_even(items, size, limits, best, difference) == Search::found) {
      if (difference < bound) {
        answer.result = Search::found;
        answer.witness = best;
        answer.difference = difference;
      } else {
        answer.result = Search::absent;
        answer.proofs = kProofMeetInMiddle;
      }
    }
    return answer;
  }

  // One side of every split holds at most half the total: the largest such
  // side reachable, over both sizes, is the most even split. Only sides
  // that beat the bound are of interest.
  const WideSum low = floor_half(total - bound) + 1;
  bool all_fit = true;
  for (int s = 0; s < size_count; ++s) all_fit = all_fit && dp_fits(items, sizes[s], high, limits);
  if (all_fit) {
    bool settled = true;
    for (int s = 0; s < size_count; ++s) {
      ItemSet side;
      WideSum reached = 0;
      const Search result = dp_largest_in(items, sizes[s], low, high, limits, side, reached);
      if (result == Search::unknown) settled = false;
      if (result != Search::found) continue;
      const WideSum difference = total - 2 * reached;
      if (answer.result != Search::found || difference < answer.difference) {
        answer.result = Search::found;
        answer.difference = difference;
        answer.witness = sizes[s] == size ? side : other_side(items, side);
      }
    }
    if (answer.result == Search::found) return answer;
    if (settled) {
      answer.result = Search::absent;
      answer.proofs = kProofDynamic;
      return answer;
    }
  }

  perfect_split(0);
  return answer;
}

}  // namespace checker
