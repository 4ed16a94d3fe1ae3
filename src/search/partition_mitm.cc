#include "partition_mitm.h"

#include <algorithm>

#include "heap_array.h"
#include "table_lookup.h"
#include "radix_sort.h"

namespace checker {
namespace {

static_assert(kMitmHalfItems < 32, "a half's subsets are 32-bit masks");

struct HalfEntry {
  std::uint64_t key;   // the sum, ordered as the search needs
  std::uint32_t mask;  // which items of the second half
  std::uint32_t unused;
};

// The subsets of items [first, first + count), grouped by how many items
// they hold (bucket c is [start[c], start[c + 1])) and sorted by key
// within each group. Exact keys flip the sign bit so that unsigned order
// is signed order.
class HalfTable {
 public:
  bool build(const Items& items, int first, int count, bool exact) {
    first_ = first;
    count_ = count;
    const std::size_t total = std::size_t{1} << count;
    if (!entries_.allocate_uninitialized(total)) return false;
    std::size_t fill[kMitmHalfItems + 2] = {};
    for (std::size_t mask = 0; mask < total; ++mask) {
      ++fill[__builtin_popcountll(mask) + 1];
    }
    for (int c = 0; c <= count; ++c) fill[c + 1] += fill[c];
    std::copy(fill, fill + count + 2, start_);
    // Sums by Gray code: one item in or out per step.
    std::uint64_t sum = 0;
    std::uint32_t gray = 0;
    for (std::size_t step = 0; step < total; ++step) {
      if (step != 0) {
        const int bit = __builtin_ctzll(step);
        gray ^= std::uint32_t{1} << bit;
        const auto weight = static_cast<std::uint64_t>(items.w[first + bit]);
        sum = (gray >> bit & 1U) ? sum + weight : sum - weight;
      }
      const int c = __builtin_popcount(gray);
      HalfEntry& entry = entries_[fill[c]++];
      entry.key = exact ? sum ^ kSignFlip : sum;
      entry.mask = gray;
    }
    HeapArray<HalfEntry> scratch;
    if (!scratch.allocate_uninitialized(total)) return false;
    for (int c = 0; c <= count; ++c) {
      radix_sort_by_key(entries_.data() + start_[c], scratch.data(), start_[c + 1] - start_[c]);
    }
    return true;
  }

  // The first entry of bucket c whose key is not below `key`.
  std::size_t lower_bound(int c, std::uint64_t key) const {
    const HalfEntry* begin = entries_.data() + start_[c];
    const HalfEntry* end = entries_.data() + start_[c + 1];
    const HalfEntry* at = std::lower_bound(
        begin, end, key, [](const HalfEntry& e, std::uint64_t k) { return e.key < k; });
    return static_cast<std::size_t>(at - entries_.data());
  }
  bool has_count(int c) const { return c >= 0 && c <= count_; }
  std::size_t begin(int c) const { return start_[c]; }
  std::size_t end(int c) const { return start_[c + 1]; }
  const HalfEntry& operator[](std::size_t i) const { return entries_[i]; }

  void add_to(ItemSet& set, std::uint32_t mask) const {
    for (int bit = 0; bit < count_; ++bit) {
      if (mask >> bit & 1U) set.add(first_ + bit);
    }
  }

 private:
  HeapArray<HalfEntry> entries_;
  std::size_t start_[kMitmHalfItems + 2] = {};
  int first_ = 0;
  int count_ = 0;
};

int second_half_items(const Items& items) { return items.n - items.n / 2; }

// Walks the subsets of the first half (items [0, count)) in Gray-code
// order, calling visit(mask, popcount, sum modulo 2^64) for each; stops
// early when visit returns false or time runs out. Returns whether the
// walk finished.
template <class Visit>
bool walk_first_half(const Items& items, int count, const SearchLimits& limits, Visit visit) {
  const std::uint64_t total = std::uint64_t{1} << count;
  std::uint64_t sum = 0;
  std::uint64_t gray = 0;
  for (std::uint64_t step = 0; step < total; ++step) {
    if (step != 0) {
      const int bit = __builtin_ctzll(step);
      gray ^= std::uint64_t{1} << bit;
      const auto weight = static_cast<std::uint64_t>(items.w[bit]);
      sum = (gray >> bit & 1U) ? sum + weight : sum - weight;
    }
    if ((step & (kStepsBetweenClockChecks - 1)) == 0 && out_of_time(limits)) return false;
    if (!visit(gray, __builtin_popcountll(gray), sum)) return true;
  }
  return true;
}

void add_first_half(ItemSet& set, std::uint64_t mask) {
  for (int bit = 0; mask != 0; ++bit, mask >>= 1) {
    if (mask & 1U) set.add(bit);
  }
}

// The selection of the first-half subset `mask` and the table's entry `at`.
ItemSet joined_halves(const HalfTable& table, std::uint64_t mask, std::size_t at) {
  ItemSet selection;
  add_first_half(selection, mask);
  table.add_to(selection, table[at].mask);
  return selection;
}

bool half_tables_fit(const Items& items, const SearchLimits& limits) {
  const int half = second_half_items(items);
  return half <= kMitmHalfItems &&
         (std::size_t{2} << half) * sizeof(HalfEntry) <= limits.memory_bytes;
}

}  // namespace

bool mitm_suits(const Shape& shape, const SearchLimits& limits) {
  return half_tables_fit(shape.items, limits);
}

SearchOutcome mitm_find_total(const Items& items, const TotalGoal* goals, int goal_count,
                       const SearchLimits& limits, ItemSet& witness, int& which) {
  if (!half_tables_fit(items, limits)) return SearchOutcome::unknown;
  const int second = second_half_items(items);
  const int first = items.n - second;
  HalfTable table;
  if (!table.build(items, first, second, false)) return SearchOutcome::unknown;

  const auto walk = [&](auto visit) { return walk_first_half(items, first, limits, visit); };
  const auto join = [&](std::uint64_t mask, std::size_t at) { return joined_halves(table, mask, at); };
  return walk_to_total(table, goals, goal_count, walk, join, witness, which);
}

SearchOutcome mitm_most_even(const Items& items, int size, const SearchLimits& limits,
                      ItemSet& witness, WideSum& difference) {
  if (!half_tables_fit(items, limits) || size < 0 || size > items.n) return SearchOutcome::unknown;
  const int second = second_half_items(items);
  const int first = items.n - second;
  HalfTable table;
  if (!table.build(items, first, second, true)) return SearchOutcome::unknown;
  const auto walk = [&](auto visit) { return walk_first_half(items, first, limits, visit); };
  const auto join = [&](std::uint64_t mask, std::size_t at) { return joined_halves(table, mask, at); };
  return walk_to_most_even(table, size, exact_total(items), walk, join, witness, difference);
}

}  // namespace checker
