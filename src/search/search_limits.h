#ifndef CHECKER_SEARCH_LIMITS_H
#define CHECKER_SEARCH_LIMITS_H

#include <cstddef>
#include <cstdint>

// The search engine's limits and tunables, in one table, as kissat keeps
// its options: CHECKER_SEARCH_TUNABLES lists one row each,
//
//   X(type, name, value, "why, in one sentence")
//
// from which `inline constexpr type name = value;` is defined and a row of
// kSearchTunables (name, value as written, why) is made, so that a new or
// retuned constant is one line here and every caller reads it by name. A
// longer reason (what was measured, what the value trades) stands as a
// comment above its row; those comments are /* */ ones, as a // comment
// would take the rest of the table with it. A row may name rows above it.
// Constants computed from these stay below the table, and sizes that
// follow from them are derived where they are used, beside a static_assert
// where a width depends on them.

// clang-format off
#define CHECKER_SEARCH_TUNABLES(X) \
  /* Memory for one search's tables, and for all tests searched at once. */ \
  X(std::size_t, kSearchMemoryBytes, std::size_t{200} << 20, "fits a 256 MiB judge") \
  X(std::size_t, kSmallestSearchMemoryBytes, std::size_t{32} << 20, "a search with less cannot build even its smallest tables") \
  X(std::uint64_t, kSearchSeed, 0x9e3779b97f4a7c15U, "randomised searches start from this seed (2^64 / golden ratio), so that runs repeat exactly") \
  /* Inner loops ask the deadline once per this many steps (a power of \
     two). */ \
  X(std::uint32_t, kStepsBetweenClockChecks, std::uint32_t{1} << 12, "a few microseconds of work, so the clock costs nothing and a limit is kept to within a millisecond") \
  /* The radix sort (radix_sort.h) takes at most this many bits a pass. */ \
  X(int, kRadixMostDigitBits, 11, "a pass's 2^11 counts (16 KiB) stay in the processor's nearest cache, and it scatters to few enough places at once") \
  \
  X(std::uint64_t, kUnlimitedWork, UINT64_MAX, "no cap on SearchLimits::work: every enumeration may start") \
  /* --solve's stages before its last one (the search for a planted or a \
     likely perfect split) start enumerations of at most this many sums, \
     a few tenths of a second. */ \
  X(std::uint64_t, kValidateOneSearchWork, std::uint64_t{1} << 28, "--validate's one search for both questions ends within about a second (52 items), leaving the time to the usual ones where it does not settle them") \
  X(std::uint64_t, kSolveEarlyStageWork, std::uint64_t{1} << 26, "--solve's early stages must leave the time to its last one") \
  \
  /* find_half_with_total_briefly: rounds of the k-tree search and trials \
     of the representation technique, counted, not timed. */ \
  X(int, kBriefKtreeRounds, 8, "few enough for a fraction of a second before the most even split is sought") \
  X(int, kBriefRepresentationTrials, 8, "few enough for a fraction of a second before the most even split is sought") \
  /* Past 64 items, one turn of refining and k-tree rounds (see \
     kRefineRoundsATurn). */ \
  X(int, kBriefRefineTurns, 1, "where one heavy item sits at the edge of balance, it finds the perfect split within a fraction of a second") \
  \
  /* Selections abound (Shape::selections_abound) where they outnumber the \
     values their sums can take by more than this many bits, some 256 a \
     value. */ \
  X(int, kPlentifulSurplusBits, 8, "then a few rounds of the k-tree search find a witness all but surely, before an exhaustive method has built its tables") \
  /* Dispatcher: a few rounds of the random search first. */ \
  X(int, kQuickTryItems, 30, "from this many items a few random rounds may find a witness before an exhaustive method has built its tables") \
  X(int, kQuickTryRounds, 3, "about a millisecond each on dense instances") \
  \
  /* Meet-in-the-middle: at most 2^21 subsets of one half, 16 bytes each. */ \
  X(int, kMitmHalfItems, 21, "its table and sorting space take 64 MiB at most (n <= 42)") \
  \
  /* Dynamic programming: word operations a search may take, about a \
     second on a slow core. */ \
  X(std::int64_t, kDpWordBudget, std::int64_t{1500} * 1000 * 1000, "above that the random search is the better use of time") \
  X(int, kDpWidestWindowBits, 40, "a window wider than 2^40 sums needs more than the memory budget anyway") \
  /* A total taken modulo 2^64 may stand for several exact sums when sums \
     wrap; the dynamic programming tries at most this many of them. */ \
  X(int, kDpMostCandidates, 128, "each candidate is a dynamic programming of its own") \
  \
  /* Value counts: the count vectors of each half of the distinct values \
     are listed whole; at most 2^22 of them, which covers up to about \
     twelve distinct values among 104 items. */ \
  X(int, kValueCountsTableBits, 22, "64 MiB with sorting space") \
  /* Tables up to 2^20 count vectors (about ten distinct weights) take \
     tens of milliseconds: then the value counts go first, before the \
     random search crawls on sums crowding a few values; larger ones wait \
     until the other exhaustive methods have failed. */ \
  X(int, kValueCountsQuickBits, 20, "tables this small take tens of milliseconds") \
  \
  /* Representation technique: where sums span at least this many bits, \
     which the k-tree search's lists (2^kKtreeLargestListBits entries) \
     barely cover, and selections outnumber the values their sums can \
     take by at most this many bits (up to 89 random 64-bit weights), its \
     trials find a witness sooner and far more steadily than the k-tree \
     search's rounds (measured: the k-tree search decided none of some 76- \
     and 80-item tests in 10 s, the representation technique all of them \
     within 2 s). Above it, and with narrower sums, the k-tree search \
     wins, unless the weights themselves span this many bits: at 89 to \
     104 random 64-bit weights the trials took 0.20 s at the median and \
     0.45 s at worst, the k-tree search 0.33 s and 1.34 s; with weights of \
     59 bits or fewer the k-tree search was the faster. Low bits that all \
     weights share count for none of these. */ \
  X(int, kRepresentationLeastSumBits, 60, "narrower sums the k-tree search's lists cover well") \
  X(int, kRepresentationMostSurplusBits, 21, "with more selections to spare the k-tree search's rounds win") \
  X(int, kRepresentationLeastWeightBits, 61, "weights this wide favour the representation technique whatever the surplus") \
  \
  /* Closest-sum search (partition_closest): four lists of up to 2^16 \
     subsets each; beyond 64 items, only some of them are freed. */ \
  X(int, kClosestMostItems, 64, "four quarters of up to 16 items, each listing all its subsets") \
  /* A window of both streams holds about 2^17 entries (1 MiB): sorted \
     within the processor's cache, while a window's fixed cost (one step \
     per subset of the first quarter) stays a tenth of its work at 56 \
     items. */ \
  X(int, kClosestChunkBits, 17, "a window sorts within the processor's cache and its fixed cost stays small") \
  /* The axis is cut into a block per 2^16 entries of both streams, up to \
     256: blocks are few enough that their start (one pass over each \
     quarter) costs little, and many enough to share among the threads \
     and to search the densest first when the time limit ends the search. */ \
  X(int, kClosestEntriesPerBlockBits, 16, "a block's start, one pass over each quarter, costs little beside its entries") \
  X(int, kClosestMostBlocks, 256, "enough to share among the threads and to search the densest first") \
  X(int, kClosestSamples, 1 << 14, "sampled sums per stream that estimate each block's density, once a search") \
  /* An odd count of items is searched as two searches, the item farthest \
     from the mean kept on each side in turn, where the sample estimates \
     that they list at most this many tenths of the entries one search of \
     every item lists. */ \
  X(int, kClosestSplitMostTenths, 9, "two searches cost a little more than their entries: each builds its own quarters") \
  X(int, kClosestEstimateSamples, 1 << 12, "sampled sums per stream that estimate the entries a search lists, a few tens of microseconds") \
  X(unsigned, kClosestMostThreads, 8, "each thread's state lives on the stack of the caller, a few KB each") \
  /* Small searches take chunks down to this many entries, not below. */ \
  X(std::size_t, kClosestLeastChunk, 1024, "a window's fixed cost, one step per subset of the first quarter, must stay small beside its work") \
  /* A thread's chunk has room for this many times the entries it aims \
     at. */ \
  X(std::size_t, kClosestChunkRoom, 4, "a window that emits more is halved and emitted again") \
  /* Past this many moves an entry on average, sorting a chunk by \
     insertion gives way to a comparison sort. */ \
  X(std::size_t, kClosestInsertionMovesPerEntry, 4, "values bunched within the window would make insertion slower than a comparison sort") \
  \
  /* --solve: a split with sides differing by the parity alone is sought \
     first where halves of n/2 items outnumber their sums' span by 1.1 (in \
     tenths) or more. */ \
  X(int, kPerfectSplitDensityTenths, 11, "random 56-bit weights from 64 items on, contest weights from about 40") \
  X(int, kExchangeMostSteps, 256, "a step weighs n^2/4 swaps: the cap keeps the first split within a millisecond or so at 104 items") \
  /* --solve past 64 items: each refining round frees this many items, an \
     exhaustive closest-sum search of about 2^20 sums a stream (a tenth of \
     a second). */ \
  X(int, kRefineFreeItems, 40, "small enough for many rounds within the limit") \
  /* A round that finds nothing better widens the next ones by two items, \
     up to this many. */ \
  X(int, kRefineMostFreeItems, 48, "about half a second a round") \
  X(int, kRefineRoundsWithoutDeadline, 4, "without a deadline the refining ends after a counted number of rounds") \
  /* The reachability search past 64 items, where the quick random rounds \
     fail: refining rounds a goal and k-tree rounds take turns (each turn \
     a second or so at most), a few turns when there is no deadline. */ \
  X(int, kRefineRoundsATurn, 16, "a turn of refining rounds takes a second or so at most") \
  X(int, kKtreeRoundsATurn, 4, "a turn of k-tree rounds takes a second or so at most") \
  X(int, kRefineTurnsWithoutDeadline, 2, "without a deadline the turns end after a counted number") \
  /* --solve looks for a planted perfect split where one is unlikely, \
     from kPlantedGlanceLeastItems items on: below kPlantedSplitLeastItems \
     the closest-sum search proves the most even split within the default \
     limit, a planted one too, but only after seconds, so the look there \
     is a glance of kPlantedGlanceTrials trials (one finds a planted half \
     nearly always, and one that fails costs a few hundredths of the \
     proof); from kPlantedSplitLeastItems on only a perfect split proves \
     in time, and the look makes kBriefRepresentationTrials. */ \
  X(int, kPlantedGlanceLeastItems, 60, "here one trial proves random 56-bit weights' perfect split in 7 tests of 24 (2 of 24 at 59 items), which pays for what it costs where it fails (0.1 to 0.25 s, a fortieth of a 60-item proof)") \
  X(int, kPlantedGlanceTrials, 1, "one trial finds a planted half of 60 items nearly always, and costs a fortieth of the proof where it fails") \
  X(int, kPlantedSplitLeastItems, 61, "below it the closest-sum search proves the most even split, a planted one too, within the default limit") \
  \
  /* k-tree search. A group's list is built from two half-tables of at \
     most 2^13 subsets. */ \
  X(int, kKtreeLargestGroup, 26, "four groups of 26 hold 104 items") \
  X(int, kKtreeFirstListBits, 12, "lists start small: easy instances end at once") \
  X(int, kKtreeLargestListBits, 21, "8 bytes an entry: 64 MiB for four lists") \
  X(int, kKtreeRoundsWithoutDeadline, 24, "without a deadline a search always ends") \
  /* Joins tried per split of the items before drawing a new split: a \
     split of a dense instance holds thousands of solutions, each found by \
     a join with odds of one in 2^bits. */ \
  X(std::uint64_t, kKtreeJoinsPerSplit, 64, "many joins amortise building the lists") \
  X(unsigned, kKtreeMostThreads, 8, "threads beyond this many would each need a join space the memory budget cannot give") \
  /* A pair's join yields at most about 2^20 sums, kept in partitions of \
     about 2^10. */ \
  X(int, kKtreeYieldBits, 20, "each thread's join space holds three joins of about this many sums") \
  X(int, kKtreePartitionShareBits, 10, "matching works in the processor's cache") \
  /* A partition keeps at most a quarter more than its share, and a \
     margin. */ \
  X(std::size_t, kKtreePartitionCap, (std::size_t{1} << kKtreePartitionShareBits) / 4 * 5 + 32, "a partition that fills loses only a part of one join") \
  /* A partition's first-pair sums are marked in a filter of 2^17 bits, \
     two bits a sum. */ \
  X(int, kKtreeFilterBits, 17, "a second-pair sum passes it by chance about once in 3,000") \
  /* Matches per join where a partner total lets the joins chain. */ \
  X(int, kKtreeChainMatches, 16, "each match after the first costs one pair's join, not two") \
  /* Joins are made on at most this many low bits, fixed and random. */ \
  X(int, kKtreeMostJoinBits, 60, "the bits of a sum above them still tell matches apart") \
  \
  /* Representation technique (partition_representation.cc). Trials worth \
     running before an exhaustive search. */ \
  X(int, kRepresentationTrialsFirst, 16, "a few times the trials one witness takes on average, where there is one") \
  /* Forcing items in or out keeps this many bits' worth of selections \
     more than the sums' spread: some 64 solutions expected among the \
     rest, not one or two. A trial then finds one of them far more often \
     (measured at 72 to 88 items: in over half the trials, not a fifth to \
     a third), while the lists, held to the memory budget, ask more bits \
     of the quarters' sums and cost little more (2.4 times less time on \
     60 tests of 74 to 88 items; 4 and 8 bits did about as well as 6). */ \
  X(double, kRepresentationForceSlackBits, 6.0, "some 64 solutions left among the free items make a trial find one far more often") \
  /* From this count on, a count taken that is a multiple of four is tried \
     (see make_plan), unless it keeps fewer selections by more than \
     kRepresentationEvenCountWorth bits. */ \
  X(int, kRepresentationLeastEvenCount, 32, "from 32 items taken on, forcing the rest costs less than uneven quarters") \
  X(double, kRepresentationEvenCountWorth, 2.0, "a count that is a multiple of four is worth this many bits of selections") \
  /* Where the lists leave memory to spare, r1 goes up to this many bits \
     below the bits of the ways to write a selection as two halves: some \
     eight ways kept, not one, at longer half lists. At 64 to 71 items a \
     trial met the target about 1.8 times as often, and those tests took \
     half as long at the median (0.32 s, not 0.58 s); beyond eight ways, \
     a trial would meet it almost surely anyway. */ \
  X(int, kRepresentationSpareWaysBits, 3, "some eight ways to write a selection kept make a trial meet the target far more often") \
  X(std::uint64_t, kRepresentationTrialsWithoutDeadline, 256, "without a deadline a search always ends") \
  /* Each step of a trial is cut into this many parts, each with its own \
     output and sorting space, which run on as many threads at once, or in \
     turn on one thread with the same result. One trial's lists for all \
     threads: twice the memory for each list, and so lists that keep more \
     ways to write a solution, against a trial on each thread. */ \
  X(unsigned, kRepresentationTrialParts, 2, "one trial's lists for all threads keep more ways to write a solution than a trial on each thread") \
  /* The halves are sorted on this many bits above the r1 they agree on, \
     two passes of the radix sort, not on all 64: the top join matches \
     them on those bits, which leave about one chance pair per entry, and \
     checks the whole sum of a pair before anything else. */ \
  X(int, kRepresentationTopJoinBits, 22, "two radix passes leave about one chance pair per entry") \
  X(std::size_t, kRepresentationLeastParallelQuarter, std::size_t{1} << 14, "smaller quarter lists are joined on one thread, as starting threads would cost more than the work") \
  /* A list may hold this many times the entries expected; more are \
     dropped. */ \
  X(double, kRepresentationListRoom, 1.1, "sums are not spread perfectly evenly") \
  X(std::size_t, kRepresentationLeastListRoom, 4096, "short lists vary the most about the entries expected") \
  X(int, kRepresentationLeastItems, 8, "fewer items are left to the exhaustive methods") \
  \
  /* Schroeppel and Shamir's four lists (partition_schroeppel_shamir.cc). \
     A quarter lists all its subsets. */ \
  X(int, kSchroeppelShamirMostQuarterItems, 16, "a quarter lists at most 2^16 subsets") \
  /* Residues carry the item count of a pair in their low bits. */ \
  X(int, kSchroeppelShamirLeastResidueBits, 8, "room for any count and for the empty slot's mark (all ones)") \
  X(int, kSchroeppelShamirBlockBits, 8, "the residues are handed out to the threads in about 2^8 blocks") \
  /* About this many of the first two quarters' pairs share a residue: \
     many pairs for each entry of the first quarter, so that the loops \
     over it and over the buckets of the second pay off, in a table of \
     4 MiB (8 slots a pair) whose cache misses the batches' prefetches \
     overlap. Between 2^15 and 2^17 the time hardly changes. */ \
  X(int, kSchroeppelShamirPairsPerResidueBits, 16, "the loops over a residue's pairs pay off, in a table whose misses the prefetches overlap") \
  X(std::size_t, kSchroeppelShamirSlotsPerPair, 8, "an open-addressed table this sparse finds a key in a probe or two") \
  /* The pair table starts with at least this many slots, and grows when \
     a residue holds more pairs than planned. */ \
  X(std::size_t, kSchroeppelShamirFirstTableSlots, 256, "a table for few pairs starts at 2 KiB rather than grow from a few slots") \
  X(int, kSchroeppelShamirTableBatch, 32, "table inserts and lookups are prefetched this many at a time") \
  X(unsigned, kSchroeppelShamirMostThreads, 64, "the threads' pair tables and witnesses are fixed arrays of the search's state") \
  X(int, kSchroeppelShamirMostItemsWorthStarting, 58, "about 2^29 steps at 58 items: some eight seconds on two cores")
// clang-format on

namespace checker {

#define CHECKER_SEARCH_TUNABLE_CONSTANT(type, name, value, why) inline constexpr type name = value;
CHECKER_SEARCH_TUNABLES(CHECKER_SEARCH_TUNABLE_CONSTANT)
#undef CHECKER_SEARCH_TUNABLE_CONSTANT

// Each row of the table as text, for listing and for the tests.
struct SearchTunable {
  const char* name;
  const char* value;  // as written in the table
  const char* why;
};

#define CHECKER_SEARCH_TUNABLE_ROW(type, name, value, why) SearchTunable{#name, #value, why},
inline constexpr SearchTunable kSearchTunables[] = {CHECKER_SEARCH_TUNABLES(CHECKER_SEARCH_TUNABLE_ROW)};
#undef CHECKER_SEARCH_TUNABLE_ROW

// Derived from the table.
inline constexpr int kSchroeppelShamirMostItems = 4 * kSchroeppelShamirMostQuarterItems;

}  // namespace checker

#endif  // CHECKER_SEARCH_LIMITS_H
