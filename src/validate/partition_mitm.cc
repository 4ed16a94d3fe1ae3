#include "partition_mitm.h"

#include <algorithm>

#include "heap_array.h"
#include "partition_probe.h"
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

}  // namespace

bool mitm_fits(const Items& items, const SearchLimits& limits) {
  const int half = second_half_items(items);
  return half <= kMitmHalfItems &&
         (std::size_t{2} << half) * sizeof(HalfEntry) <= limits.memory_bytes;
}

Search mitm_find_total(const Items& items, const TotalGoal* goals, int goal_count,
                       const SearchLimits& limits, ItemSet& witness, int& which) {
  if (!mitm_fits(items, limits)) return Search::unknown;
  const int second = second_half_items(items);
  const int first = items.n - second;
  HalfTable table;
  if (!table.build(items, first, second, false)) return Search::unknown;

  bool found = false;
  const bool finished = walk_first_half(
      items, first, limits, [&](std::uint64_t mask, int c, std::uint64_t sum) {
        std::size_t at = 0;
        const int g = complete_goal(table, goals, goal_count, c, sum, at);
        if (g < 0) return true;
        witness = ItemSet{};
        add_first_half(witness, mask);
        table.add_to(witness, table[at].mask);
        which = g;
        found = true;
        return false;
      });
  if (found) return Search::found;
  return finished ? Search::absent : Search::unknown;
}

Search mitm_most_even(const Items& items, int size, const SearchLimits& limits,
                      ItemSet& witness, WideSum& difference) {
  if (!mitm_fits(items, limits) || size < 0 || size > items.n) return Search::unknown;
  const int second = second_half_items(items);
  const int first = items.n - second;
  HalfTable table;
  if (!table.build(items, first, second, true)) return Search::unknown;
  const WideSum total = exact_total(items);

  // Sides always differ by the total's parity at least: a split that does
  // no more is the best, and the walk can stop there.
  const WideSum parity = total % 2 != 0 ? 1 : 0;
  bool have = false;
  const bool finished = walk_first_half(
      items, first, limits, [&](std::uint64_t mask, int c, std::uint64_t sum) {
        // Sums never wrap here, so the 64-bit value is exact.
        const WideSum a = static_cast<std::int64_t>(sum);
        balance_with(table, size - c, total, a, [&](std::size_t pick, WideSum gap) {
          if (have && gap >= difference) return;
          have = true;
          difference = gap;
          witness = ItemSet{};
          add_first_half(witness, mask);
          table.add_to(witness, table[pick].mask);
        });
        return !(have && difference == parity);
      });
  return finished && have ? Search::found : Search::unknown;
}

}  // namespace checker
