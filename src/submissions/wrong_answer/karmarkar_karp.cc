// Wrong on purpose: Karmarkar-Karp differencing with a size fix. The
// weights, heaviest first, are paired off (a zero-weight dummy makes n
// even), each pair a split of one item against one; then the two splits
// of largest difference are merged, the heavier side of each with the
// lighter of the other, until one split is left. Equal sizes throughout,
// but seldom the most even split.

#include <algorithm>
#include <cstdio>
#include <queue>
#include <vector>

namespace {

__extension__ typedef __int128 Sum;

struct Split {
  Sum difference;             // heavy side minus light side, at least 0
  std::vector<int> heavy;     // item numbers, 0-based; -1 is the dummy
  std::vector<int> light;
};

struct ByDifference {
  bool operator()(const Split* a, const Split* b) const { return a->difference < b->difference; }
};

}  // namespace

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1 || n < 1) return 1;
  std::vector<long long> w(static_cast<std::size_t>(n));
  for (long long& weight : w) {
    if (std::scanf("%lld", &weight) != 1) return 1;
  }
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  if (n % 2 == 1) order.push_back(-1);  // weight 0, goes in where it belongs
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const long long wa = a < 0 ? 0 : w[static_cast<std::size_t>(a)];
    const long long wb = b < 0 ? 0 : w[static_cast<std::size_t>(b)];
    return wa > wb;
  });
  auto weight = [&](int item) -> Sum { return item < 0 ? 0 : w[static_cast<std::size_t>(item)]; };

  std::vector<Split> splits(order.size() / 2);
  std::priority_queue<Split*, std::vector<Split*>, ByDifference> queue;
  for (std::size_t p = 0; p < splits.size(); ++p) {
    Split& split = splits[p];
    split.heavy = {order[2 * p]};
    split.light = {order[2 * p + 1]};
    split.difference = weight(order[2 * p]) - weight(order[2 * p + 1]);
    queue.push(&split);
  }
  while (queue.size() > 1) {
    Split* a = queue.top();
    queue.pop();
    Split* b = queue.top();
    queue.pop();
    a->heavy.insert(a->heavy.end(), b->light.begin(), b->light.end());
    a->light.insert(a->light.end(), b->heavy.begin(), b->heavy.end());
    a->difference -= b->difference;
    queue.push(a);
  }
  // The side holding the dummy, if any, has n/2 real items.
  const Split* last = queue.top();
  const bool dummy_heavy = std::find(last->heavy.begin(), last->heavy.end(), -1) != last->heavy.end();
  std::vector<int> side = n % 2 == 1 && !dummy_heavy ? last->light : last->heavy;
  side.erase(std::remove(side.begin(), side.end(), -1), side.end());
  std::sort(side.begin(), side.end());
  std::printf("%d\n", static_cast<int>(side.size()));
  for (std::size_t i = 0; i < side.size(); ++i) std::printf(i == 0 ? "%d" : " %d", side[i] + 1);
  std::printf("\n");
  return 0;
}
