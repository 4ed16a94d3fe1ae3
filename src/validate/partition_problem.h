#ifndef CHECKER_PARTITION_PROBLEM_H
#define CHECKER_PARTITION_PROBLEM_H

#include <cstddef>
#include <cstdint>

namespace checker {

// Exact sums of up to 104 signed 64-bit weights need 71 bits; a sum taken
// modulo 2^64, as the check takes it, is kept in std::uint64_t instead.
__extension__ typedef __int128 WideSum;

// The most items a test can hold; item sets are two 64-bit words.
constexpr int kMaxSearchItems = 104;

// The weights of a test, item i (0-based) weighing w[i].
struct Items {
  const std::int64_t* w = nullptr;
  int n = 0;
};

// A set of items by 0-based index.
struct ItemSet {
  std::uint64_t bits[2] = {0, 0};

  void add(int item) { bits[item >> 6] |= std::uint64_t{1} << (item & 63); }
  bool has(int item) const { return (bits[item >> 6] >> (item & 63)) & 1U; }
  int count() const {
    return __builtin_popcountll(bits[0]) + __builtin_popcountll(bits[1]);
  }
};

// `size` items whose sum is `target` modulo 2^64.
struct TotalGoal {
  int size = 0;
  std::uint64_t target = 0;
};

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

struct SearchLimits {
  Deadline* deadline = nullptr;           // none: search to the end
  std::size_t memory_bytes = std::size_t{200} << 20;  // for one search's tables
  std::uint64_t seed = 0x9e3779b97f4a7c15U;   // randomised searches repeat exactly
  // Threads a search may run on at once; the deadline is then asked from
  // all of them, so it must be safe to.
  unsigned threads = 1;
};

inline bool out_of_time(const SearchLimits& limits) {
  return limits.deadline != nullptr && limits.deadline->passed();
}

// What one method found out about a question.
enum class Search {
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
  kProofSchroeppelShamir = 1U << 6,  // exhaustive four-list enumeration by residues
};

}  // namespace checker

#endif  // CHECKER_PARTITION_PROBLEM_H
