#include "partition_differencing.h"

#include <algorithm>

namespace checker {
namespace {

// A partial split: the items on its heavier side and on its lighter one,
// as lists threaded through `next`, and the difference of their sums.
struct PartialSplit {
  WideSum difference;
  int heavier;  // first item of each list, -1 for none
  int lighter;
};

// Appends list `tail` to list `head` (first items), returning the head.
int join_lists(int head, int tail, int* next) {
  if (head < 0) return tail;
  int at = head;
  while (next[at] >= 0) at = next[at];
  next[at] = tail;
  return head;
}

}  // namespace

ItemSet differencing_split(const Items& items, WideSum& difference) {
  difference = 0;
  if (items.n <= 0) return ItemSet{};
  int order[kMaxSearchItems];
  for (int i = 0; i < items.n; ++i) order[i] = i;
  std::sort(order, order + items.n, [&](int a, int b) {
    return items.w[a] != items.w[b] ? items.w[a] > items.w[b] : a < b;
  });
  int next[kMaxSearchItems];
  for (int i = 0; i < items.n; ++i) next[i] = -1;
  // Pairs of neighbours in weight; an odd last item is paired with a
  // weightless pad (-1), which leaves it alone on its side.
  PartialSplit parts[kMaxSearchItems / 2 + 1];
  int count = 0;
  for (int at = 0; at < items.n; at += 2) {
    const int heavy = order[at];
    const int light = at + 1 < items.n ? order[at + 1] : -1;
    const WideSum light_weight = light < 0 ? 0 : items.w[light];
    parts[count++] = PartialSplit{items.w[heavy] - light_weight, heavy, light};
  }
  // Join the two largest differences until one split is left (n/2 pairs
  // at most, so sorting each time costs nothing).
  while (count > 1) {
    std::stable_sort(parts, parts + count, [](const PartialSplit& a, const PartialSplit& b) {
      return a.difference > b.difference;
    });
    const PartialSplit a = parts[0];
    const PartialSplit b = parts[1];
    parts[0] = PartialSplit{a.difference - b.difference, join_lists(a.heavier, b.lighter, next),
                            join_lists(a.lighter, b.heavier, next)};
    parts[1] = parts[--count];
  }
  ItemSet sides[2];
  for (int s = 0; s < 2; ++s) {
    for (int at = s == 0 ? parts[0].heavier : parts[0].lighter; at >= 0; at = next[at]) {
      sides[s].add(at);
    }
  }
  difference = split_gap(exact_total(items), exact_sum(items, sides[0]));
  // The pad, if any, went to one side: the other holds n/2 items.
  return sides[0].count() == items.n / 2 ? sides[0] : sides[1];
}

}  // namespace checker
