#ifndef CHECKER_PARTITION_CLOSEST_H
#define CHECKER_PARTITION_CLOSEST_H

#include "partition_problem.h"
#include "shape.h"

namespace checker {

// The most even split into n/2 and n - n/2 items as a closest-sum search
// over four lists (Schroeppel and Shamir's enumeration, with item counts,
// as Horowitz and Sahni's closest sum): the items are cut into quarters
// A, B, C, D, each listing all its subsets sorted by sum. A side of n/2
// items is a + b + c + d; it is most even where a + b is closest to
// T - c - d, T half the total. Both streams, a + b and T - c - d, are
// produced in increasing order window by window (every a keeps its place
// in B, so a window costs what it emits), sorted, and swept together,
// each entry meeting the last entry of the other stream whose count
// completes it to n/2 items. Time about 2^(n/2), memory a few MB.
//
// The axis of sums is cut into blocks, searched richest first (where
// both streams are densest, most splits are close), shared by the
// threads: cut short by the time limit, the split found is the most even
// of the blocks searched, and it only gets better with more time.

// True when the items suit the search: up to 64 items whose sums never
// wrap. The search weighs every weight less the mean one (which moves
// every side of a given size alike and so keeps every split's
// difference): weights of one sign, however large, then run on 64-bit
// sums as long as their spread allows; the rest (one heavy item among
// wide weights, weights of both signs near the ends of 64 bits) run on
// 128-bit sums, at about the same speed.
bool closest_suits(const Shape& shape);

struct ClosestAnswer {
  SearchOutcome result = SearchOutcome::unknown;  // found: a split whose sides differ by less than the bound
  ItemSet side;                     // found: the n/2 items of one side
  WideSum difference = 0;           // found: |one side - other side|
  // found: every split was weighed, so `side` is the most even of all.
  bool exhaustive = false;
};

// The most even split whose sides differ by less than `bound`: found with
// the best split met, absent when every split was weighed and none beats
// the bound, unknown when the limits ended first with nothing better.
// The search stops at once on a split differing by the total's parity.
ClosestAnswer closest_most_even(const Items& items, WideSum bound, const SearchLimits& limits);

// As closest_most_even, over the sides of `start`'s size that keep the
// items outside `free_items` where `start` puts them (at most 64 free
// items are searched again), and measured from half of `doubled_goal`:
// `difference` is |2 side - doubled_goal|, which is |one side - other
// side| where doubled_goal is the total.
ClosestAnswer closest_refine(const Items& items, const ItemSet& start, const ItemSet& free_items,
                             WideSum doubled_goal, WideSum bound, const SearchLimits& limits);

// Whether `size` of the items add up to `target` exactly: the same
// enumeration, aiming at the target, ended by the first match. Found (a
// witness), absent (every selection of that size weighed) or unknown.
SearchOutcome closest_find_total(const Items& items, int size, WideSum target, const SearchLimits& limits,
                          ItemSet& witness);

}  // namespace checker

#endif  // CHECKER_PARTITION_CLOSEST_H
