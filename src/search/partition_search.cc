#include "partition_search.h"

#include <algorithm>

#include "partition_bounds.h"
#include "partition_closest.h"
#include "partition_differencing.h"
#include "partition_dp.h"
#include "partition_ktree.h"
#include "partition_mitm.h"
#include "partition_reduce.h"
#include "partition_refine.h"
#include "partition_representation.h"
#include "partition_schroeppel_shamir.h"
#include "partition_values.h"
#include "search_random.h"

namespace checker {
namespace {

WideSum floor_half(WideSum value) { return floor_divide(value, 2); }

// No item beyond the test's in the set.
bool only_items_of(const Items& items, const ItemSet& set) {
  for (int i = items.n > 0 ? items.n : 0; i < kMaxSearchItems; ++i) {
    if (set.has(i)) return false;
  }
  return true;
}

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
SearchOutcome dynamic_total(const Items& items, int size, std::uint64_t total, const SearchLimits& limits,
                     ItemSet& witness, unsigned& proofs) {
  ReducedItems reduced;
  if (!reduce_exact(items, reduced) && !reduce_modular(items, reduced)) return SearchOutcome::unknown;
  const ReducedTargets targets = reduced_targets(reduced, size, total);
  if (targets.count == 0) {
    proofs |= kProofRange;  // out of the reduced weights' reach
    return SearchOutcome::absent;
  }
  if (targets.count > kDpMostCandidates) return SearchOutcome::unknown;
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
    if (!dp_suits(q, dp_size, dp_target, limits)) return SearchOutcome::unknown;
    WideSum reached = 0;
    const SearchOutcome result = dp_largest_in(q, dp_size, dp_target, dp_target, limits, witness, reached);
    if (result == SearchOutcome::found) {
      if (flip) witness = other_side(items, witness);
      return result;
    }
    if (result == SearchOutcome::unknown) settled = false;
  }
  if (!settled) return SearchOutcome::unknown;
  proofs |= kProofDynamic;
  return SearchOutcome::absent;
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
    if (!dp_suits(q, size, q_high, limits)) return false;
    const SearchOutcome result = dp_largest_in(q, size, q_low, q_high, limits, side, reached);
    if (result == SearchOutcome::unknown) return false;
    if (result == SearchOutcome::absent) return true;
  }
  const WideSum difference = exact_total(items) - 2 * (base + scale * reached);
  if (answer.result != SearchOutcome::found || difference < answer.difference) {
    answer.result = SearchOutcome::found;
    answer.difference = difference;
    answer.witness = size == half_size ? side : other_side(items, side);
  }
  return true;
}

// The rows of the method table: each method's predicate over the shape,
// and its search, in the question's terms.
bool goals_open(const TotalQuestion& question) { return question.open_count > 0; }

SearchOutcome values_row_find(TotalQuestion& question) {
  const SearchOutcome result = values_find_total(question.items, question.open, question.open_count,
                                           question.limits, question.answer.witness,
                                           question.goal_met);
  if (result == SearchOutcome::absent) question.answer.proofs |= kProofValueCounts;
  return result;
}

// The extreme selections (the lightest, the heaviest, one extreme item
// with the others' opposite end): the split of one heavy item, say, found
// without a search.
SearchOutcome extreme_row_find(TotalQuestion& question) {
  for (int g = 0; g < question.open_count; ++g) {
    if (extreme_selection(question.items, question.open[g].size, question.total,
                          question.answer.witness)) {
      question.goal_met = g;
      return SearchOutcome::found;
    }
  }
  return SearchOutcome::unknown;
}

bool values_quick_row_suits(const TotalQuestion& question) {
  return goals_open(question) &&
         values_suits(question.shape, question.limits, kValueCountsQuickBits);
}

bool values_row_suits(const TotalQuestion& question) {
  return goals_open(question) &&
         values_suits(question.shape, question.limits, kValueCountsTableBits);
}

// Where witnesses abound, a few quick rounds of the random search beat
// enumerating everything. Nearer density one they are slow and seldom
// lucky; the representation technique's trials take over there.
bool ktree_quick_row_suits(const TotalQuestion& question) {
  return goals_open(question) && question.items.n >= kQuickTryItems &&
         ktree_suits(question.shape) && !representation_suits(question.shape);
}

SearchOutcome ktree_quick_row_find(TotalQuestion& question) {
  return ktree_find_total(question.items, question.open, question.open_count, question.limits,
                          question.answer.witness, question.goal_met, kQuickTryRounds);
}

bool mitm_row_suits(const TotalQuestion& question) {
  return goals_open(question) && mitm_suits(question.shape, question.limits);
}

SearchOutcome mitm_row_find(TotalQuestion& question) {
  const SearchOutcome result = mitm_find_total(question.items, question.open, question.open_count,
                                         question.limits, question.answer.witness,
                                         question.goal_met);
  if (result == SearchOutcome::absent) question.answer.proofs |= kProofMeetInMiddle;
  return result;
}

// Where meet-in-the-middle does not fit, dynamic programming size by
// size where the span allows; a size it settles is closed.
bool dp_row_suits(const TotalQuestion& question) {
  return goals_open(question) && !mitm_suits(question.shape, question.limits);
}

SearchOutcome dp_row_find(TotalQuestion& question) {
  int still_open = 0;
  for (int s = 0; s < question.open_count; ++s) {
    const SearchOutcome result = dynamic_total(question.items, question.open[s].size, question.total,
                                         question.limits, question.answer.witness,
                                         question.answer.proofs);
    if (result == SearchOutcome::found) return result;
    if (result == SearchOutcome::unknown) question.open[still_open++] = question.open[s];
  }
  question.open_count = still_open;
  if (still_open == 0) return SearchOutcome::absent;
  // The methods below choose by the first size still open.
  if (question.open[0].size != question.shape.size) {
    question.shape = measure_shape(question.items, question.open[0].size);
  }
  return SearchOutcome::unknown;
}

// Sums that never wrap, up to 64 items, away from density about one: the
// closest-sum enumeration aimed at the total decides it, where the random
// search can miss the few witnesses a shape leaves (one heavy item). At
// density about one as well where meet-in-the-middle would take the
// question next, since this enumeration is the quicker of the two.
bool closest_row_suits(const TotalQuestion& question) {
  return goals_open(question) && closest_suits(question.shape) &&
         (!representation_suits(question.shape) || mitm_suits(question.shape, question.limits)) &&
         four_list_sums(question.items.n) <= question.limits.work;
}

SearchOutcome closest_row_find(TotalQuestion& question) {
  bool settled = true;
  for (int g = 0; g < question.open_count; ++g) {
    const SearchOutcome result =
        closest_find_total(question.items, question.open[g].size,
                           static_cast<std::int64_t>(question.total), question.limits,
                           question.answer.witness);
    if (result == SearchOutcome::found) {
      question.goal_met = g;
      return result;
    }
    settled = settled && result == SearchOutcome::absent;
  }
  if (!settled) return SearchOutcome::unknown;
  question.answer.proofs |= kProofClosestSums;
  return SearchOutcome::absent;
}

// Density about one: a few trials of the representation technique, which
// finds a witness where there is one, then an exhaustive four-list search
// where it can end in time, which also proves absence; then the
// representation technique until the deadline.
bool band_row_suits(const TotalQuestion& question) {
  return goals_open(question) && representation_suits(question.shape) &&
         schroeppel_shamir_suits(question.shape);
}

SearchOutcome representation_first_row_find(TotalQuestion& question) {
  return representation_find_total(question.items, question.open, question.open_count,
                                   question.limits, question.answer.witness, question.goal_met,
                                   kRepresentationTrialsFirst);
}

// The four-list enumeration starts only within the counted work.
bool schroeppel_shamir_row_suits(const TotalQuestion& question) {
  return band_row_suits(question) && four_list_sums(question.items.n) <= question.limits.work;
}

SearchOutcome schroeppel_shamir_row_find(TotalQuestion& question) {
  const SearchOutcome result =
      schroeppel_shamir_find_total(question.items, question.open, question.open_count,
                                   question.limits, question.answer.witness, question.goal_met);
  if (result == SearchOutcome::absent) question.answer.proofs |= kProofSchroeppelShamir;
  return result;
}

bool representation_row_suits(const TotalQuestion& question) {
  return goals_open(question) && representation_suits(question.shape);
}

SearchOutcome representation_row_find(TotalQuestion& question) {
  return representation_find_total(question.items, question.open, question.open_count,
                                   question.limits, question.answer.witness, question.goal_met);
}

// Past 64 items, where the random search's quick rounds met none of
// many witnesses: a start near the total (balanced differencing's split
// or the extreme items') refined toward it by rounds of the closest-sum
// search, as --solve refines its split, finds the few witnesses that one
// heavy item at the edge of balance leaves (its side must take nearly
// the lightest others), which the random search seldom meets; where
// witnesses are merely rare, the random search finds them. So the two
// take turns until the deadline, each turn with a seed of its own.
bool refine_row_suits(const TotalQuestion& question) {
  return goals_open(question) && question.items.n > kClosestMostItems &&
         !representation_suits(question.shape) && sums_never_wrap(question.items);
}

// Turns of refining and k-tree rounds: `turns` of them, or none given,
// until the deadline (a counted few without one).
SearchOutcome refine_turns(TotalQuestion& question, int turns) {
  const Items& items = question.items;
  WideSum unused = 0;
  const ItemSet starts[2] = {differencing_split(items, unused), extreme_side(items, unused)};
  const auto target = static_cast<WideSum>(static_cast<std::int64_t>(question.total));
  ItemSet sides[2];
  WideSum gaps[2];
  for (int g = 0; g < question.open_count; ++g) {
    // The start nearer the total, of the goal's size.
    gaps[g] = -1;
    for (const ItemSet& start : starts) {
      const ItemSet sized =
          start.count() == question.open[g].size ? start : other_side(items, start);
      const WideSum gap = split_gap(2 * target, exact_sum(items, sized));
      if (gaps[g] < 0 || gap < gaps[g]) {
        sides[g] = sized;
        gaps[g] = gap;
      }
    }
  }
  SearchLimits turn = question.limits;
  if (turns <= 0 && question.limits.deadline == nullptr) turns = kRefineTurnsWithoutDeadline;
  for (int round = 0; (turns <= 0 || round < turns) && !out_of_time(turn); ++round) {
    turn.seed = mix_bits(question.limits.seed + static_cast<std::uint64_t>(round));
    for (int g = 0; g < question.open_count; ++g) {
      if (refine_toward(items, 2 * target, turn, kRefineRoundsATurn, sides[g], gaps[g]) &&
          gaps[g] == 0) {
        question.answer.witness = sides[g];
        question.goal_met = g;
        return SearchOutcome::found;
      }
    }
    if (ktree_find_total(items, question.open, question.open_count, turn, question.answer.witness,
                         question.goal_met, kKtreeRoundsATurn) == SearchOutcome::found) {
      return SearchOutcome::found;
    }
  }
  return SearchOutcome::unknown;
}

SearchOutcome refine_row_find(TotalQuestion& question) { return refine_turns(question, 0); }

bool ktree_row_suits(const TotalQuestion& question) {
  return goals_open(question) && !representation_suits(question.shape) &&
         !refine_row_suits(question);
}

SearchOutcome ktree_row_find(TotalQuestion& question) {
  return ktree_find_total(question.items, question.open, question.open_count, question.limits,
                          question.answer.witness, question.goal_met);
}

// The methods in the order they are asked; the first that settles the
// question answers it. The exhaustive ones come before the randomised
// ones that run until the deadline.
constexpr TotalMethod kTotalMethods[] = {
    {"extreme selections", goals_open, extreme_row_find, Finder::other},
    // Few distinct weights: exhaustive over how many items of each weight
    // are taken, in milliseconds where the tables are small. The random
    // search would crawl there, its lists' sums crowding on a few values.
    {"value counts, small tables", values_quick_row_suits, values_row_find, Finder::other},
    {"k-tree, a few rounds", ktree_quick_row_suits, ktree_quick_row_find, Finder::other},
    {"dynamic programming", dp_row_suits, dp_row_find, Finder::other},
    {"value counts", values_row_suits, values_row_find, Finder::other},
    // Where both suit, closest sums end in a tenth of the time of
    // meet-in-the-middle (42 random 56-bit weights: 30 against 500 ms).
    {"closest sums", closest_row_suits, closest_row_find, Finder::other},
    {"meet-in-the-middle", mitm_row_suits, mitm_row_find, Finder::other},
    {"representation, first trials", band_row_suits, representation_first_row_find,
     Finder::representation},
    {"Schroeppel-Shamir", schroeppel_shamir_row_suits, schroeppel_shamir_row_find,
     Finder::schroeppel_shamir},
    {"representation", representation_row_suits, representation_row_find, Finder::representation},
    {"refining and k-tree", refine_row_suits, refine_row_find, Finder::other},
    {"k-tree", ktree_row_suits, ktree_row_find, Finder::other},
};

// Before the most even split is sought: a side of half the total, by
// what ends soon whatever the shape. The exhaustive methods where they
// are quick or the counted work allows, then counted rounds of the random
// searches, few enough for a fraction of a second.
SearchOutcome ktree_brief_row_find(TotalQuestion& question) {
  return ktree_find_total(question.items, question.open, question.open_count, question.limits,
                          question.answer.witness, question.goal_met, kBriefKtreeRounds);
}

SearchOutcome representation_brief_row_find(TotalQuestion& question) {
  return representation_find_total(question.items, question.open, question.open_count,
                                   question.limits, question.answer.witness, question.goal_met,
                                   question.limits.brief_trials);
}

SearchOutcome refine_brief_row_find(TotalQuestion& question) {
  return refine_turns(question, kBriefRefineTurns);
}

constexpr TotalMethod kBriefTotalMethods[] = {
    {"extreme selections", goals_open, extreme_row_find, Finder::other},
    {"value counts, small tables", values_quick_row_suits, values_row_find, Finder::other},
    {"k-tree, a few rounds", ktree_quick_row_suits, ktree_quick_row_find, Finder::other},
    {"dynamic programming", dp_row_suits, dp_row_find, Finder::other},
    {"closest sums", closest_row_suits, closest_row_find, Finder::other},
    {"meet-in-the-middle", mitm_row_suits, mitm_row_find, Finder::other},
    {"representation, counted trials", representation_row_suits, representation_brief_row_find,
     Finder::representation},
    {"refining and k-tree, counted turns", refine_row_suits, refine_brief_row_find,
     Finder::other},
    {"k-tree, counted rounds", ktree_row_suits, ktree_brief_row_find, Finder::other},
};

}  // namespace

bool witness_meets(const Items& items, const TotalGoal* goals, int goal_count,
                   const ItemSet& witness) {
  if (!only_items_of(items, witness)) return false;
  const int count = witness.count();
  for (int g = 0; g < goal_count; ++g) {
    if (count == goals[g].size && modular_sum(items, witness) == goals[g].target) return true;
  }
  return false;
}

TotalAnswer ask_total_methods(const TotalMethod* methods, int method_count, const Items& items,
                              std::uint64_t total, const SearchLimits& limits) {
  TotalQuestion question{items, Shape{}, limits, total, {}, 0, 0, TotalAnswer{}};
  TotalAnswer& answer = question.answer;
  if (items.n <= 0) {
    if (total == 0) {
      answer.result = SearchOutcome::found;
    } else {
      answer.result = SearchOutcome::absent;
      answer.proofs = kProofEmpty;
    }
    return answer;
  }

  int sizes[2];
  const int size_count = selection_sizes(items, sizes);
  for (int s = 0; s < size_count; ++s) {
    const unsigned bounds = bound_excludes_total(items, sizes[s], total);
    if (bounds != kProofNone) {
      answer.proofs |= bounds;
    } else if (sizes[s] == 0) {
      if (total == 0) {  // the empty selection
        answer.result = SearchOutcome::found;
        return answer;
      }
      answer.proofs |= kProofRange;
    } else {
      question.open[question.open_count++] = TotalGoal{sizes[s], total};
    }
  }
  if (question.open_count == 0) {
    answer.result = SearchOutcome::absent;
    return answer;
  }
  // Every goal the methods may meet, for checking their witnesses.
  TotalGoal asked[2];
  const int asked_count = question.open_count;
  for (int g = 0; g < asked_count; ++g) asked[g] = question.open[g];

  question.shape = measure_shape(items, question.open[0].size);
  for (int m = 0; m < method_count; ++m) {
    if (!methods[m].suits(question)) continue;
    const SearchOutcome result = methods[m].find(question);
    if (result == SearchOutcome::absent) {
      answer.result = SearchOutcome::absent;
      return answer;
    }
    if (result != SearchOutcome::found) continue;
    // Every witness is checked here, whichever method found it: a method
    // that reports a wrong one is taken as having found nothing.
    if (!witness_meets(items, asked, asked_count, answer.witness)) {
      answer.witness = ItemSet{};
      continue;
    }
    answer.result = SearchOutcome::found;
    answer.proofs = kProofNone;
    answer.found_by = methods[m].finder;
    return answer;
  }
  return answer;
}

TotalAnswer find_half_with_total(const Items& items, std::uint64_t total,
                                 const SearchLimits& limits) {
  constexpr int kCount = static_cast<int>(sizeof kTotalMethods / sizeof kTotalMethods[0]);
  return ask_total_methods(kTotalMethods, kCount, items, total, limits);
}

TotalAnswer find_half_with_total_briefly(const Items& items, std::uint64_t total,
                                         const SearchLimits& limits) {
  constexpr int kCount = static_cast<int>(sizeof kBriefTotalMethods / sizeof kBriefTotalMethods[0]);
  return ask_total_methods(kBriefTotalMethods, kCount, items, total, limits);
}

namespace {

// The rows of the split table. An exhaustive method finds the most even
// split of all (`best`, `difference`), which answers the question either
// way: found where it beats the bound, else absent.
SearchOutcome judge_most_even(SplitQuestion& question, SearchOutcome result, const ItemSet& best,
                              WideSum difference, unsigned proof) {
  if (result != SearchOutcome::found) return SearchOutcome::unknown;
  SplitAnswer& answer = question.answer;
  if (difference < question.bound) {
    answer.witness = best;
    answer.difference = difference;
    answer.most_even_proofs = proof;
    return SearchOutcome::found;
  }
  answer.proofs = proof;
  return SearchOutcome::absent;
}

// Few distinct weights: exhaustive over how many items of each weight a
// side takes; in milliseconds where the tables are small.
bool values_quick_split_suits(const SplitQuestion& question) {
  return values_suits(question.shape, question.limits, kValueCountsQuickBits);
}

bool values_split_suits(const SplitQuestion& question) {
  return values_suits(question.shape, question.limits, kValueCountsTableBits);
}

SearchOutcome values_split_find(SplitQuestion& question) {
  ItemSet best;
  WideSum difference = 0;
  const SearchOutcome result =
      values_most_even(question.items, question.size, question.limits, best, difference);
  return judge_most_even(question, result, best, difference, kProofValueCounts);
}

// A perfect split (sides differ by the parity alone) is the best there
// is: a side of half the total, of either size, sought by the random
// search in `rounds` rounds (0: its own count, or until the deadline).
SearchOutcome perfect_split_find(SplitQuestion& question, int rounds) {
  ItemSet side;
  int which = 0;
  if (ktree_find_total(question.items, question.halves, question.half_count, question.limits, side,
                       which, rounds) != SearchOutcome::found) {
    return SearchOutcome::unknown;
  }
  SplitAnswer& answer = question.answer;
  answer.difference = question.parity;
  answer.witness = question.halves[which].size == question.size
                       ? side
                       : other_side(question.items, side);
  answer.most_even_proofs = kProofParity;
  return SearchOutcome::found;
}

// Where splits abound, a few quick rounds of the random search find a
// perfect one before an exhaustive method has built its tables.
bool perfect_quick_split_suits(const SplitQuestion& question) {
  return question.half_count > 0 && question.items.n >= kQuickTryItems &&
         ktree_suits(question.shape);
}

SearchOutcome perfect_quick_split_find(SplitQuestion& question) {
  return perfect_split_find(question, kQuickTryRounds);
}

bool perfect_split_suits(const SplitQuestion& question) { return question.half_count > 0; }

SearchOutcome perfect_rounds_split_find(SplitQuestion& question) {
  return perfect_split_find(question, 0);
}

// One side of every split holds at most half the total: the largest such
// side reachable, over both sizes, is the most even split, and only sides
// that beat the bound are of interest. Where the span of weights is small
// (clustered weights), this takes milliseconds.
bool any_split(const SplitQuestion&) { return true; }

SearchOutcome dynamic_split_find(SplitQuestion& question) {
  const WideSum high = floor_half(question.total);
  const WideSum low = floor_half(question.total - question.bound) + 1;
  bool settled = true;
  for (int s = 0; s < question.size_count; ++s) {
    settled = dynamic_most_even(question.items, question.sizes[s], low, high, question.size,
                                question.limits, question.answer) &&
              settled;
  }
  if (question.answer.result == SearchOutcome::found) {
    if (settled) question.answer.most_even_proofs = kProofDynamic;
    return SearchOutcome::found;
  }
  if (!settled) return SearchOutcome::unknown;
  question.answer.proofs = kProofDynamic;
  return SearchOutcome::absent;
}

// Up to 64 items: the closest-sum enumeration, exhaustive where the
// limits allow, else the most even split of the sums it went through.
// Where there is no deadline, it starts only within the counted work.
bool closest_split_suits(const SplitQuestion& question) {
  return closest_suits(question.shape) &&
         four_list_sums(question.items.n) <= question.limits.work;
}

SearchOutcome closest_split_find(SplitQuestion& question) {
  const ClosestAnswer closest = closest_most_even(question.items, question.bound, question.limits);
  if (closest.result == SearchOutcome::unknown) return SearchOutcome::unknown;
  const unsigned proof =
      closest.result == SearchOutcome::found && closest.difference == question.parity
          ? kProofParity
          : kProofClosestSums;
  SplitAnswer& answer = question.answer;
  if (closest.result == SearchOutcome::absent) {
    answer.proofs = proof;
    return SearchOutcome::absent;
  }
  answer.witness = closest.side;
  answer.difference = closest.difference;
  if (closest.exhaustive) answer.most_even_proofs = proof;
  return SearchOutcome::found;
}

bool mitm_split_suits(const SplitQuestion& question) {
  return mitm_suits(question.shape, question.limits);
}

SearchOutcome mitm_split_find(SplitQuestion& question) {
  ItemSet best;
  WideSum difference = 0;
  const SearchOutcome result =
      mitm_most_even(question.items, question.size, question.limits, best, difference);
  return judge_most_even(question, result, best, difference, kProofMeetInMiddle);
}

// The methods in the order they are asked; the first that settles the
// question answers it. The exhaustive ones come before the random search
// for a perfect split, which runs until the deadline.
constexpr SplitMethod kSplitMethods[] = {
    {"value counts, small tables", values_quick_split_suits, values_split_find},
    {"k-tree, a few rounds", perfect_quick_split_suits, perfect_quick_split_find},
    {"dynamic programming", any_split, dynamic_split_find},
    {"closest sums", closest_split_suits, closest_split_find},
    {"meet-in-the-middle", mitm_split_suits, mitm_split_find},
    {"value counts", values_split_suits, values_split_find},
    {"k-tree", perfect_split_suits, perfect_rounds_split_find},
};

SearchOutcome perfect_brief_split_find(SplitQuestion& question) {
  return perfect_split_find(question, kBriefKtreeRounds);
}

// A first look asks every row but the last, the random search until the
// deadline, and then this one in its place: its rounds counted.
constexpr SplitMethod kBriefLastSplitMethod[] = {
    {"k-tree, counted rounds", perfect_split_suits, perfect_brief_split_find},
};

// The question's sides of half the total, of either size, that the bounds
// leave open.
void open_halves(SplitQuestion& question) {
  const WideSum high = floor_half(question.total);
  const WideSum halves[2] = {high, question.total - high};
  for (int s = 0; s < question.size_count; ++s) {
    for (int h = 0; h < (halves[0] == halves[1] ? 1 : 2); ++h) {
      const auto half = static_cast<std::uint64_t>(halves[h]);
      if (bound_excludes_total(question.items, question.sizes[s], half) == kProofNone) {
        question.halves[question.half_count++] = TotalGoal{question.sizes[s], half};
      }
    }
  }
}

// What settles a question without a search: the answer, or unknown.
SplitAnswer settle_without_search(const Items& items, WideSum bound, bool& settled) {
  SplitAnswer answer;
  settled = true;
  if (bound <= split_parity(exact_total(items))) {
    answer.result = SearchOutcome::absent;
    answer.proofs = kProofParity;
  } else if (!sums_never_wrap(items)) {
    answer.result = SearchOutcome::unknown;
  } else if (bound <= extreme_item_gap(items)) {  // one heavy item the others cannot balance
    answer.result = SearchOutcome::absent;
    answer.proofs = kProofRange;
  } else if (items.n <= 0) {
    answer.result = SearchOutcome::found;  // the empty split, sides 0 and 0
    answer.difference = 0;
  } else {
    settled = false;
  }
  return answer;
}

}  // namespace

bool split_meets(const Items& items, WideSum bound, const SplitAnswer& answer) {
  const int side_size = items.n > 0 ? items.n / 2 : 0;
  if (!only_items_of(items, answer.witness) || answer.witness.count() != side_size) return false;
  const WideSum total = exact_total(items);
  if (split_gap(total, exact_sum(items, answer.witness)) != answer.difference) return false;
  if (answer.difference >= bound) return false;
  return answer.most_even_proofs != kProofParity || answer.difference == split_parity(total);
}

SplitAnswer ask_split_methods(const SplitMethod* methods, int method_count, const Items& items,
                              WideSum bound, const SearchLimits& limits) {
  bool settled = false;
  const SplitAnswer early = settle_without_search(items, bound, settled);
  if (settled) return early;
  SplitQuestion question{items, limits, bound, exact_total(items), 0, items.n / 2, Shape{},
                         {0, 0}, 0, {}, 0, SplitAnswer{}};
  question.parity = split_parity(question.total);
  question.shape = measure_shape(items, question.size);
  question.size_count = selection_sizes(items, question.sizes);
  open_halves(question);
  for (int m = 0; m < method_count; ++m) {
    if (out_of_time(limits)) break;
    if (!methods[m].suits(question)) continue;
    question.answer = SplitAnswer{};
    const SearchOutcome result = methods[m].find(question);
    if (result == SearchOutcome::absent) {
      SplitAnswer absent;
      absent.result = SearchOutcome::absent;
      absent.proofs = question.answer.proofs;
      return absent;
    }
    if (result != SearchOutcome::found) continue;
    // Every split is checked here, whichever method found it: a method
    // that reports a wrong one is taken as having found nothing.
    SplitAnswer found = question.answer;
    found.result = SearchOutcome::found;
    found.proofs = kProofNone;
    if (split_meets(items, bound, found)) return found;
  }
  return SplitAnswer{};
}

SplitAnswer find_more_even_split(const Items& items, WideSum bound, const SearchLimits& limits) {
  constexpr int kCount = static_cast<int>(sizeof kSplitMethods / sizeof kSplitMethods[0]);
  return ask_split_methods(kSplitMethods, kCount, items, bound, limits);
}

SplitAnswer find_more_even_split_briefly(const Items& items, WideSum bound,
                                         const SearchLimits& limits) {
  constexpr int kCount = static_cast<int>(sizeof kSplitMethods / sizeof kSplitMethods[0]);
  static_assert(kSplitMethods[kCount - 1].find == perfect_rounds_split_find,
                "the last row is the random search until the deadline");
  const SplitAnswer answer = ask_split_methods(kSplitMethods, kCount - 1, items, bound, limits);
  if (answer.result != SearchOutcome::unknown || out_of_time(limits)) return answer;
  return ask_split_methods(kBriefLastSplitMethod, 1, items, bound, limits);
}

}  // namespace checker
