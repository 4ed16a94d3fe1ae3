#ifndef CHECKER_PARTITION_SEARCH_H
#define CHECKER_PARTITION_SEARCH_H

#include <cstdint>

#include "partition_problem.h"
#include "shape.h"

namespace checker {

// The two questions a test's reference raises, answered by choosing among
// the methods by the instance's shape: bounds first (free), then the
// exhaustive methods where they fit (meet-in-the-middle for few items,
// dynamic programming for a small span of weights), then the randomised
// witness search until the deadline. A "found" always carries a witness,
// an "absent" the proofs that settled it; anything else is "unknown".

// The methods whose witnesses the report names (the others need no name).
enum class Finder { other, representation, schroeppel_shamir };

struct TotalAnswer {
  SearchOutcome result = SearchOutcome::unknown;
  ItemSet witness;      // found: n/2 or n - n/2 items adding up to the total
  unsigned proofs = 0;  // absent: Proof flags
  Finder found_by = Finder::other;  // found: which method
};

// One question about a total, as the methods of the dispatcher's table
// see it: the sizes still open (after the bounds), the shape of the first
// of them, and what has been found out so far.
struct TotalQuestion {
  const Items& items;
  Shape shape;
  const SearchLimits& limits;
  std::uint64_t total = 0;
  TotalGoal open[2];
  int open_count = 0;
  int goal_met = 0;  // found: which open goal the witness meets
  TotalAnswer answer;
};

// One row of the dispatcher's table: a method's predicate over the
// question (its shape, mostly) and its search, which answers found (a
// witness in answer.witness), absent (proved; its proof added to
// answer.proofs) or unknown (the next row is asked).
struct TotalMethod {
  const char* name;
  bool (*suits)(const TotalQuestion& question);
  SearchOutcome (*find)(TotalQuestion& question);
  Finder finder;  // named in the report when this row finds the witness
};

// The rows in order on one total: the bounds first, then each row that
// suits the question, until one settles it. Every witness a row reports
// is checked here (witness_meets) before it is believed.
TotalAnswer ask_total_methods(const TotalMethod* methods, int method_count, const Items& items,
                              std::uint64_t total, const SearchLimits& limits);

// True when `witness` holds only items of `items` and meets a goal: its
// size, and its sum modulo 2^64 as the check adds.
bool witness_meets(const Items& items, const TotalGoal* goals, int goal_count,
                   const ItemSet& witness);

// Whether n/2 or n - n/2 of the items (division truncated) add up to
// `total` modulo 2^64, as the check adds them. No items: only the empty
// selection, which adds up to 0.
TotalAnswer find_half_with_total(const Items& items, std::uint64_t total,
                                 const SearchLimits& limits);

// As find_half_with_total, by what ends soon whatever the shape: the
// exhaustive methods where they are quick or SearchLimits::work allows,
// and counted rounds of the random searches (kBriefKtreeRounds,
// SearchLimits::brief_trials), whatever the deadline. For a first look
// before a longer search.
TotalAnswer find_half_with_total_briefly(const Items& items, std::uint64_t total,
                                         const SearchLimits& limits);

struct SplitAnswer {
  SearchOutcome result = SearchOutcome::unknown;  // found: a split more even than asked
  ItemSet witness;                  // found: the n/2 items of one side
  WideSum difference = 0;           // found: |one side - other side|, exactly
  unsigned proofs = 0;              // absent: Proof flags
  // found: the witness is proved the most even split of all, by these
  // Proof flags (0: not proved).
  unsigned most_even_proofs = 0;
};

// One question about a split, as the methods of the split table see it:
// is there one whose sides differ by less than `bound`. The sides of half
// the total that the bounds leave open are `halves`, for the methods that
// look for a perfect split.
struct SplitQuestion {
  const Items& items;
  const SearchLimits& limits;
  WideSum bound = 0;
  WideSum total = 0;   // exact
  WideSum parity = 0;  // the least any split can differ by
  int size = 0;        // n/2: the side every answer names
  Shape shape;         // of the n/2 side
  int sizes[2] = {0, 0};
  int size_count = 0;
  TotalGoal halves[4];
  int half_count = 0;
  SplitAnswer answer;
};

// One row of the split table: a method's predicate over the question and
// its search, which answers found (a split in answer.witness and
// answer.difference, and answer.most_even_proofs where it proved it the
// most even of all), absent (proved; answer.proofs) or unknown (its
// answer is dropped and the next row is asked).
struct SplitMethod {
  const char* name;
  bool (*suits)(const SplitQuestion& question);
  SearchOutcome (*find)(SplitQuestion& question);
};

// The rows in order on one bound, after what settles a question without
// a search (the parity, one heavy item, sums that wrap, no items), until
// one settles it or the limits end. Every split a row reports is checked
// here (split_meets) before it is believed.
SplitAnswer ask_split_methods(const SplitMethod* methods, int method_count, const Items& items,
                              WideSum bound, const SearchLimits& limits);

// True when `answer`'s witness is a side of n/2 of the items whose split
// differs by exactly answer.difference, less than `bound`; and, where it
// is proved the most even by the parity, by the parity alone.
bool split_meets(const Items& items, WideSum bound, const SplitAnswer& answer);

// Whether some split of the items into n/2 and n - n/2 has sides whose
// exact sums differ by less than `bound`. Found: the most even split the
// search met (the most even of all when an exhaustive method ran). The
// difference of two sides always has the total's parity, so a bound of
// at most that parity is settled at once. Otherwise it needs sums that
// never wrap (see sums_never_wrap), else the answer is unknown.
SplitAnswer find_more_even_split(const Items& items, WideSum bound, const SearchLimits& limits);

// As find_more_even_split, with the random search's rounds counted
// (kBriefKtreeRounds) whatever the deadline: a first look.
SplitAnswer find_more_even_split_briefly(const Items& items, WideSum bound,
                                         const SearchLimits& limits);

}  // namespace checker

#endif  // CHECKER_PARTITION_SEARCH_H
