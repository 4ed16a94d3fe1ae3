#include "shape.h"

#include <algorithm>

namespace checker {

int shared_low_bits(const Items& items) {
  std::uint64_t differ = 0;
  for (int i = 1; i < items.n; ++i) {
    differ |= static_cast<std::uint64_t>(items.w[i]) - static_cast<std::uint64_t>(items.w[0]);
  }
  return differ == 0 ? 64 : __builtin_ctzll(differ);
}

int sum_spread_bits(const Items& items, int size) {
  std::int64_t lightest = items.w[0];
  std::int64_t heaviest = items.w[0];
  for (int i = 1; i < items.n; ++i) {
    lightest = std::min(lightest, items.w[i]);
    heaviest = std::max(heaviest, items.w[i]);
  }
  const WideSum spread = (static_cast<WideSum>(heaviest) - lightest) * (size + 1);
  int spread_bits = 0;
  while (spread_bits < 64 && (spread >> spread_bits) != 0) ++spread_bits;
  return spread_bits;
}

int selection_surplus_bits(const Items& items, int size) {
  if (items.n <= 0 || size < 0 || size > items.n) return 0;
  // Every step fits WideSum (binomials_fit_wide_sum).
  WideSum subsets = 1;
  for (int i = 1; i <= size; ++i) subsets = subsets * (items.n - size + i) / i;
  int subsets_bits = 0;
  while (subsets_bits < 127 && (subsets >> subsets_bits) != 0) ++subsets_bits;
  return subsets_bits - sum_spread_bits(items, size);
}

bool sums_never_wrap(const Items& items) {
  WideSum positive = 0;
  WideSum negative = 0;
  for (int i = 0; i < items.n; ++i) {
    (items.w[i] > 0 ? positive : negative) += items.w[i];
  }
  return positive <= INT64_MAX && negative >= INT64_MIN;
}

SumRange size_range(const Items& items, int size) {
  std::int64_t sorted[kMaxSearchItems];
  std::copy(items.w, items.w + items.n, sorted);
  std::sort(sorted, sorted + items.n);
  SumRange range;
  for (int i = 0; i < size && i < items.n; ++i) {
    range.low += sorted[i];
    range.high += sorted[items.n - 1 - i];
  }
  return range;
}

Shape measure_shape(const Items& items, int size) {
  Shape shape;
  shape.items = items;
  shape.size = size;
  if (items.n <= 0) return shape;
  shape.shared_low_bits = shared_low_bits(items);
  shape.sum_spread_bits = sum_spread_bits(items, size);
  shape.weight_spread_bits = sum_spread_bits(items, 0);
  shape.surplus_bits = selection_surplus_bits(items, size);
  // Low bits that every weight shares leave the k-tree search's joins
  // fewer bits to draw at random than they need to keep a join small;
  // then nearly every pair of sums matches and the search crawls.
  shape.selections_abound =
      shape.surplus_bits > kPlentifulSurplusBits &&
      shape.shared_low_bits <= kKtreeMostJoinBits - (2 * kKtreeLargestListBits - kKtreeYieldBits);
  shape.sums_never_wrap = sums_never_wrap(items);
  std::int64_t sorted[kMaxSearchItems];
  std::copy(items.w, items.w + items.n, sorted);
  std::sort(sorted, sorted + items.n);
  shape.distinct_values = static_cast<int>(std::unique(sorted, sorted + items.n) - sorted);
  return shape;
}

}  // namespace checker
