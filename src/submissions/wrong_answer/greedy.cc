// Wrong on purpose: the heaviest item first, each to the lighter side that
// still has room (n/2 items on one side, n - n/2 on the other).

#include <algorithm>
#include <cstdio>
#include <vector>

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1 || n < 1) return 1;
  std::vector<long long> w(static_cast<std::size_t>(n));
  for (long long& weight : w) {
    if (std::scanf("%lld", &weight) != 1) return 1;
  }
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return w[static_cast<std::size_t>(a)] > w[static_cast<std::size_t>(b)];
  });
  __extension__ __int128 sums[2] = {0, 0};
  int counts[2] = {0, 0};
  const int room[2] = {n / 2, n - n / 2};
  std::vector<int> side(static_cast<std::size_t>(n), 1);
  for (int item : order) {
    int to = sums[0] <= sums[1] ? 0 : 1;
    if (counts[to] == room[to]) to = 1 - to;
    side[static_cast<std::size_t>(item)] = to;
    sums[to] += w[static_cast<std::size_t>(item)];
    ++counts[to];
  }
  std::printf("%d\n", n / 2);
  bool first = true;
  for (int i = 0; i < n; ++i) {
    if (side[static_cast<std::size_t>(i)] != 0) continue;
    std::printf(first ? "%d" : " %d", i + 1);
    first = false;
  }
  std::printf("\n");
  return 0;
}
