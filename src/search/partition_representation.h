#ifndef CHECKER_PARTITION_REPRESENTATION_H
#define CHECKER_PARTITION_REPRESENTATION_H

#include <cstdint>

#include "partition_problem.h"
#include "shape.h"

namespace checker {

// The representation technique of Howgrave-Graham and Joux (2010) for
// selections of a set count adding up to a target modulo 2^64, the
// randomised search for instances of density about one (about as many
// selections as 64-bit sums), where solutions are too rare for the k-tree
// search and too many items stand for meet-in-the-middle.
//
// A selection S of k items is written as S1 + S2 of k/2 items each, in
// about C(k, k/2) ways; asking S1's sum to be a random R1 modulo 2^r1
// (r1 about the bits of that count) keeps about one of those ways while
// the lists of candidates for S1 and S2 shrink by 2^r1. Each half is
// written again as two quarters with random targets modulo 2^r2, and each
// quarter is listed by plain meet-in-the-middle: its items taken from the
// two halves of a random split of the items. Lists are joined by merging
// on low bits, the top join on the whole sum; every witness is checked in
// full before it is reported.
//
// Where selections far outnumber 64-bit sums, each trial forces random
// items in or out of the selection, so that some 64 solutions are
// expected among the rest. Where the goals allow it (n even, or both n/2
// and n - n/2 asked), selections of the other size adding up to W - target
// count too, their other sides being witnesses.
//
// Trials are numbered and drawn from the seed and their number alone, and
// run one at a time: each step of a trial is cut into fixed parts that
// `limits.threads` threads share, over one set of lists. The lowest part
// with a witness wins, so the answer does not depend on the thread count.
// It never proves absence.

// True where the search suits the shape: enough items to split, and too
// few selections per sum for the k-tree search (Shape::selections_abound), or
// sums so wide, and selections few enough or weights as wide, that these
// trials beat its rounds (kRepresentationLeastSumBits,
// kRepresentationMostSurplusBits, kRepresentationLeastWeightBits).
bool representation_suits(const Shape& shape);

SearchOutcome representation_find_total(const Items& items, const TotalGoal* goals, int goal_count,
                                 const SearchLimits& limits, ItemSet& witness, int& goal_found,
                                 int max_trials = 0);

}  // namespace checker

#endif  // CHECKER_PARTITION_REPRESENTATION_H
