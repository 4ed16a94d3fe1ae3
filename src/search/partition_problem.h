#ifndef CHECKER_PARTITION_PROBLEM_H
#define CHECKER_PARTITION_PROBLEM_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "item_capacity.h"
#include "search_limits.h"

namespace checker {

// Exact sums of up to kMaxSearchItems signed 64-bit weights need
// 64 + log2(n) bits; a sum taken modulo 2^64, as the check takes it, is
// kept in std::uint64_t instead.
__extension__ typedef __int128 WideSum;

// The most items a test can hold: the checker's own capacity.
constexpr int kMaxSearchItems = static_cast<int>(kItemCapacity);
static_assert(kMaxSearchItems >= 1 && kMaxSearchItems < 1024,
              "kItemCapacity: exact sums of that many weights must fit WideSum");

// Whether every step of computing C(n, k) term by term, as
// C(n - k + i, i) = C(n - k + i - 1, i - 1) * (n - k + i) / i, fits a
// signed 128-bit integer for every n up to `most`.
constexpr bool binomials_fit_wide_sum(int most) {
  for (int n = 1; n <= most; ++n) {
    for (int k = 0; k <= n; ++k) {
      WideSum value = 1;
      for (int i = 1; i <= k; ++i) {
        WideSum product = 0;
        if (__builtin_mul_overflow(value, static_cast<WideSum>(n - k + i), &product)) return false;
        value = product / i;
      }
    }
  }
  return true;
}
static_assert(binomials_fit_wide_sum(kMaxSearchItems),
              "kItemCapacity: counts of half selections (ktree_plentiful) overflow WideSum");

// The weights of a test, item i (0-based) weighing w[i].
struct Items {
  const std::int64_t* w = nullptr;
  int n = 0;
};

// A set of items by 0-based index, one bit each.
constexpr int kItemSetWords = (kMaxSearchItems + 63) / 64;
struct ItemSet {
  std::uint64_t bits[kItemSetWords] = {};

  void add(int item) { bits[item >> 6] |= std::uint64_t{1} << (item & 63); }
  void remove(int item) { bits[item >> 6] &= ~(std::uint64_t{1} << (item & 63)); }
  bool has(int item) const { return (bits[item >> 6] >> (item & 63)) & 1U; }
  int count() const {
    int count = 0;
    for (std::uint64_t word : bits) count += __builtin_popcountll(word);
    return count;
  }
};
static_assert(64 * kItemSetWords >= kMaxSearchItems, "kItemCapacity: ItemSet too narrow");

// `size` items whose sum is `target` modulo 2^64.
struct TotalGoal {
  int size = 0;
  std::uint64_t target = 0;
};

// The number of ways to choose c of m things; exact while it fits 64 bits
// (every step divides exactly), 0 when c is out of range.
inline std::uint64_t choose(int m, int c) {
  if (c < 0 || c > m) return 0;
  std::uint64_t result = 1;
  for (int i = 1; i <= c; ++i) {
    result = result * static_cast<std::uint64_t>(m - c + i) / static_cast<std::uint64_t>(i);
  }
  return result;
}

// The low `bits` bits set, all 64 for 64 or more.
inline std::uint64_t low_mask(int bits) {
  return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

// Rounds toward minus infinity, unlike the built-in division.
inline WideSum floor_divide(WideSum value, WideSum divisor) {
  const WideSum quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

// The least b with 2(a + b) >= total, clamped to the 64-bit range: of the
// other sides there are, the most even split with a side of sum `a` takes
// this one or the one before it.
inline std::int64_t balancing_sum(WideSum total, WideSum a) {
  WideSum want = total - 2 * a;
  want = want >= 0 ? (want + 1) / 2 : -((-want) / 2);
  if (want > INT64_MAX) want = INT64_MAX;
  if (want < INT64_MIN) want = INT64_MIN;
  return static_cast<std::int64_t>(want);
}

// The least |one side - other side| any split of weights adding up to
// `total` can have: two sides differ by the total's parity at least.
inline WideSum split_parity(WideSum total) { return total % 2 != 0 ? 1 : 0; }

// |one side - other side| of a split whose one side sums to `side`.
inline WideSum split_gap(WideSum total, WideSum side) {
  const WideSum gap = 2 * side - total;
  return gap < 0 ? -gap : gap;
}

// Sum of the chosen weights modulo 2^64, as the check adds them.
inline std::uint64_t modular_sum(const Items& items, const ItemSet& set) {
  std::uint64_t sum = 0;
  for (int i = 0; i < items.n; ++i) {
    if (set.has(i)) sum += static_cast<std::uint64_t>(items.w[i]);
  }
  return sum;
}

// The items not in `side`: the other side of its split.
inline ItemSet other_side(const Items& items, const ItemSet& side) {
  ItemSet rest;
  for (int i = 0; i < items.n; ++i) {
    if (!side.has(i)) rest.add(i);
  }
  return rest;
}

// Exact sum of the chosen weights.
inline WideSum exact_sum(const Items& items, const ItemSet& set) {
  WideSum sum = 0;
  for (int i = 0; i < items.n; ++i) {
    if (set.has(i)) sum += items.w[i];
  }
  return sum;
}

// Exact sum of all the weights; taken modulo 2^64 (static_cast to
// std::uint64_t), the total the check would add.
inline WideSum exact_total(const Items& items) {
  WideSum total = 0;
  for (int i = 0; i < items.n; ++i) total += items.w[i];
  return total;
}

// The items' places in order[0 .. n), lightest first.
inline void order_lightest_first(const Items& items, int* order) {
  for (int i = 0; i < items.n; ++i) order[i] = i;
  std::sort(order, order + items.n, [&](int a, int b) { return items.w[a] < items.w[b]; });
}

// Tells a search when to stop. Searches ask often and cheaply; a search
// that is told to stop answers "unknown", never a guess.
class Deadline {
 public:
  virtual bool passed() = 0;

 protected:
  // Never deleted through this interface: a virtual destructor would make
  // the compiler emit a deleting destructor, which needs the C++ runtime's
  // operator delete.
  ~Deadline() = default;
};

// Runs work(context, i) for i in [0, count) on `count` threads at once and
// returns when all have finished; false when the threads cannot be
// started (the work of those that did has then finished too). The caller
// supplies the platform's threads, tests a stand-in.
class Workers {
 public:
  virtual bool run(unsigned count, void (*work)(void* context, unsigned index),
                   void* context) = 0;

 protected:
  ~Workers() = default;  // as for Deadline
};

struct SearchLimits {
  // When randomised searches stop, and where an exhaustive one that is
  // cut short gives the best it met. None: they run their counted rounds
  // (the *WithoutDeadline tunables) and the exhaustive methods start only
  // what `work` allows, so that the answer is the same on any machine.
  Deadline* deadline = nullptr;
  // Ends a search like the deadline, but never decides how much it tries:
  // a guard against running on for ever. A search it ends answers
  // "unknown", which the caller must tell apart by asking it.
  Deadline* guard = nullptr;
  // The most sums one exhaustive enumeration may list (see
  // four_list_sums): a larger one is not started. Counted, not timed, so
  // that the same enumerations run on every machine, under any load.
  std::uint64_t work = kUnlimitedWork;
  // Trials of the representation technique that a brief search for a
  // total makes (find_half_with_total_briefly): counted, like `work`.
  int brief_trials = kBriefRepresentationTrials;
  std::size_t memory_bytes = kSearchMemoryBytes;  // for one search's tables
  std::uint64_t seed = kSearchSeed;       // randomised searches repeat exactly
  // Threads a search may run on at once, through `workers` (none: this
  // thread alone); the deadline is then asked from all of them, so it
  // must be safe to.
  unsigned threads = 1;
  Workers* workers = nullptr;
};

inline bool out_of_time(const SearchLimits& limits) {
  return (limits.deadline != nullptr && limits.deadline->passed()) ||
         (limits.guard != nullptr && limits.guard->passed());
}

// The sums a four-list enumeration of `items` items lists: two streams,
// each every subset of one half. The unit of SearchLimits::work.
inline std::uint64_t four_list_sums(int items) {
  if (items <= 0) return 2;
  const int low = items / 2;
  const int high = items - low;
  if (high >= 63) return UINT64_MAX;
  return (std::uint64_t{1} << low) + (std::uint64_t{1} << high);
}

// What one method found out about a question.
enum class SearchOutcome {
  found,    // a witness is given
  absent,   // proved that none exists
  unknown,  // neither, within the limits
};

// How an absence was proved; an answer may combine several.
enum Proof : unsigned {
  kProofNone = 0,
  kProofRange = 1U << 0,       // the sum lies outside what `size` items can reach
  kProofModular = 1U << 1,     // every reachable sum has another residue
  kProofParity = 1U << 2,      // two sides differ by the total's parity at least
  kProofDynamic = 1U << 3,     // exhaustive dynamic programming over (count, sum)
  kProofMeetInMiddle = 1U << 4,  // exhaustive meet-in-the-middle enumeration
  kProofEmpty = 1U << 5,       // no items: the empty selection is the only one
  kProofValueCounts = 1U << 6,  // exhaustive over how many items of each distinct weight
  kProofSchroeppelShamir = 1U << 7,  // exhaustive four-list enumeration by residues
  kProofClosestSums = 1U << 8,  // exhaustive four-list enumeration of sums in order
};

}  // namespace checker

#endif  // CHECKER_PARTITION_PROBLEM_H
