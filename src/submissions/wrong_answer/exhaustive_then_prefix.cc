// Wrong on purpose: every selection of n/2 items up to 20 items (exact
// there), and past 20 items simply the first n/2.

#include <cstdio>
#include <vector>

// For n up to 20 every selection of n/2 items is tried; past that best_mask stays 0 and the output
// loop takes the first n/2 items by position instead.
int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1 || n < 1) return 1;
  std::vector<long long> w(static_cast<std::size_t>(n));
  for (long long& weight : w) {
    if (std::scanf("%lld", &weight) != 1) return 1;
  }
  const int half = n / 2;
  unsigned best_mask = 0;
  if (n <= 20) {
    __extension__ __int128 total = 0;
    for (long long weight : w) total += weight;
    bool have = false;
    __extension__ __int128 best = 0;
    // 1U << n fits because n <= 20 here; only masks with exactly half bits set are candidate
    // sides.
    for (unsigned mask = 0; mask < (1U << n); ++mask) {
      if (__builtin_popcount(mask) != half) continue;
      __extension__ __int128 sum = 0;
      for (int i = 0; i < n; ++i) {
        if ((mask >> i) & 1U) sum += w[static_cast<std::size_t>(i)];
      }
      // 2*sum - total is this side's sum minus the other side's: weights 3 1 2 2, side {3,1} gives
      // 8 - 8 = 0. Sums use 128 bits so the doubling cannot overflow.
      __extension__ __int128 gap = 2 * sum - total;
      if (gap < 0) gap = -gap;
      // The strict < keeps the lowest mask among equally even splits.
      if (!have || gap < best) {
        have = true;
        best = gap;
        best_mask = mask;
      }
    }
  }
  std::printf("%d\n", half);
  bool first = true;
  for (int i = 0; i < n; ++i) {
    const bool picked = n <= 20 ? ((best_mask >> i) & 1U) != 0 : i < half;
    if (!picked) continue;
    std::printf(first ? "%d" : " %d", i + 1);
    first = false;
  }
  std::printf("\n");
  return 0;
}
