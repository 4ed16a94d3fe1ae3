#ifndef CHECKER_PARTITION_SOLVE_H
#define CHECKER_PARTITION_SOLVE_H

#include <cstdint>

#include "partition_problem.h"
#include "partition_search.h"

namespace checker {

// What is known about the most even split that --solve found.
enum class SolveResult {
  most_even,  // proved: no split has sides closer than `side`'s
  undecided,  // the best split met; the limits ended before a proof
  wraps,      // sums can leave 64 bits, so "more even" has no exact meaning:
              // `side` is one split, not judged for evenness
};

struct SolvedSplit {
  SolveResult result = SolveResult::undecided;
  ItemSet side;             // n/2 items (truncated division); the rest is the other side
  WideSum difference = 0;   // |sum of side - sum of the rest|, exact
  unsigned proofs = 0;      // most_even: Proof flags
  // Sums that never wrap: no split has sides closer than this (the
  // total's parity, or more where one heavy item bounds it).
  WideSum least = 0;
};

// A split of the items into n/2 and n - n/2 whose exact sides are as close
// as the engine can make them within `limits`, in stages that never
// depend on the time limit, so that a longer limit only lets the last
// stage run longer:
//  1. the best of a greedy split, balanced differencing (BLDM) and the
//     extreme items' split (one heavy item with the lightest others),
//     proved at once where the bounds meet it;
//  2. a side of half the total asked of the reachability search, where
//     halves outnumber the sums they can take, or from
//     kPlantedGlanceLeastItems to 64 items, where setters plant such
//     splits (below kPlantedSplitLeastItems, where the closest-sum search
//     proves any split in time but only after seconds, by a glance of
//     kPlantedGlanceTrials trials);
//  3. past the closest-sum search's 64 items, find_more_even_split;
// each of these by counted rounds and at most kSolveEarlyStageWork sums an
// enumeration (SearchLimits::deadline, if any, only guards them); then
//  4. find_more_even_split asked for a better split until it proves that
//     there is none, or past 64 items the split refined toward half the
//     total, until the deadline, or where there is none within the
//     counted work and rounds.
// So without a deadline the answer is the same on any machine, and with
// one, what is proved in t seconds is proved at any longer limit. Needs
// n >= 1.
SolvedSplit solve_most_even(const Items& items, const SearchLimits& limits);

// A split's line in a reference file: its two totals as the check adds
// them (modulo 2^64, read back as signed), the smaller first, and the side
// whose total comes first (an answer names its items).
struct ReferenceTotals {
  std::int64_t first = 0;
  std::int64_t second = 0;
  ItemSet first_side;
};
ReferenceTotals reference_totals(const Items& items, const ItemSet& side);

}  // namespace checker

#endif  // CHECKER_PARTITION_SOLVE_H
