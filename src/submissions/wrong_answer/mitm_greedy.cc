// Wrong on purpose: meet-in-the-middle on at most 36 items plus greedy.
// The heaviest items go greedily, each to the lighter side with room; an
// exact meet-in-the-middle then places the 36 lightest. Exact up to 36
// items, and right on most dense tests; wrong where the greedy part leaves
// a gap the lightest items cannot close.
//
// The build makes four more wrong submissions from this file, each this
// program with one bug, switched on by a macro defined at its top:
//   WRONG_EVEN_PICKS        the meet-in-the-middle takes half of the picks
//                           from each half of the items, where the best pick
//                           may take more from one half than the other
//   WRONG_ODD_DROPS_LAST    for odd n it splits the first n - 1 items evenly
//                           and puts the last one on the larger side
//   WRONG_UNSIGNED_WEIGHTS  weights are read as unsigned 64-bit integers, so
//                           a negative weight counts as a huge one
//   WRONG_WRAPPING_SUMS     sums, their doubles and differences are 64-bit
//                           integers that wrap, which is wrong where two
//                           sides' difference or a doubled sum leaves 64 bits

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

#ifdef WRONG_WRAPPING_SUMS
typedef long long Sum;
#else
__extension__ typedef __int128 Sum;
#endif
#ifdef WRONG_UNSIGNED_WEIGHTS
typedef unsigned long long Weight;
#define WEIGHT_FORMAT "%llu"
#else
typedef long long Weight;
#define WEIGHT_FORMAT "%lld"
#endif

constexpr int kExactItems = 36;

#ifdef WRONG_WRAPPING_SUMS
// As the hardware adds, without the undefined behaviour of signed overflow.
Sum wrapped(unsigned long long bits) {
  return bits <= 0x7FFFFFFFFFFFFFFFULL ? static_cast<Sum>(bits) : -static_cast<Sum>(~bits) - 1;
}
Sum plus(Sum a, Sum b) {
  return wrapped(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
}
Sum minus(Sum a, Sum b) {
  return wrapped(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b));
}
#else
Sum plus(Sum a, Sum b) { return a + b; }
Sum minus(Sum a, Sum b) { return a - b; }
#endif
Sum twice(Sum a) { return plus(a, a); }

struct Subset {
  Sum sum;
  std::uint32_t mask;
};

// Every subset of w[0..m) with its sum, grouped by size, each group
// sorted by sum.
std::vector<std::vector<Subset>> subsets_by_size(const Weight* w, int m) {
  std::vector<std::vector<Subset>> groups(static_cast<std::size_t>(m) + 1);
  std::vector<Sum> sums(std::size_t{1} << m);
  sums[0] = 0;
  groups[0].push_back({0, 0});
  for (std::uint32_t mask = 1; mask < (1U << m); ++mask) {
    const int low = __builtin_ctz(mask);
    sums[mask] = plus(sums[mask & (mask - 1)], static_cast<Sum>(w[low]));
    groups[static_cast<std::size_t>(__builtin_popcount(mask))].push_back({sums[mask], mask});
  }
  for (std::vector<Subset>& group : groups) {
    std::sort(group.begin(), group.end(),
              [](const Subset& a, const Subset& b) { return a.sum < b.sum; });
  }
  return groups;
}

// The k of the m weights (m <= 36) whose sum x makes |2x - target| least,
// as a mask over them.
std::uint64_t closest_pick(const Weight* w, int m, int k, Sum target) {
  const int first = m / 2;
  const int second = m - first;
  const std::vector<std::vector<Subset>> left = subsets_by_size(w, first);
  const std::vector<std::vector<Subset>> right = subsets_by_size(w + first, second);
  bool have = false;
  Sum best = 0;
  std::uint64_t best_mask = 0;
#ifdef WRONG_EVEN_PICKS
  for (int from_left = k / 2; from_left <= k / 2 && k - from_left <= second; ++from_left) {
#else
  for (int from_left = std::max(0, k - second); from_left <= std::min(k, first); ++from_left) {
#endif
    const std::vector<Subset>& a = left[static_cast<std::size_t>(from_left)];
    const std::vector<Subset>& b = right[static_cast<std::size_t>(k - from_left)];
    std::size_t i = 0;
    std::size_t j = b.size();
    while (i < a.size() && j > 0) {
      const Sum gap = minus(twice(plus(a[i].sum, b[j - 1].sum)), target);
      const Sum size = gap < 0 ? minus(0, gap) : gap;
      if (!have || size < best) {
        have = true;
        best = size;
        best_mask = a[i].mask | (static_cast<std::uint64_t>(b[j - 1].mask) << first);
      }
      if (gap < 0) {
        ++i;
      } else if (gap > 0) {
        --j;
      } else {
        break;
      }
    }
  }
  return best_mask;
}

}  // namespace

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1 || n < 1) return 1;
  std::vector<Weight> w(static_cast<std::size_t>(n));
  for (Weight& weight : w) {
    if (std::scanf(WEIGHT_FORMAT, &weight) != 1) return 1;
  }
#ifdef WRONG_ODD_DROPS_LAST
  const int size = n % 2 == 1 ? n - 1 : n;
#else
  const int size = n;
#endif
  const int half = size / 2;

  std::vector<int> order(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) order[static_cast<std::size_t>(i)] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return w[static_cast<std::size_t>(a)] > w[static_cast<std::size_t>(b)];
  });
  std::vector<int> side(static_cast<std::size_t>(n), 1);
  Sum sums[2] = {0, 0};
  int counts[2] = {0, 0};
  const int room[2] = {half, size - half};
  const int greedy_items = std::max(0, size - kExactItems);
  for (int t = 0; t < greedy_items; ++t) {
    const int item = order[static_cast<std::size_t>(t)];
    int to = sums[0] <= sums[1] ? 0 : 1;
    if (counts[to] == room[to]) to = 1 - to;
    side[static_cast<std::size_t>(item)] = to;
    sums[to] = plus(sums[to], static_cast<Sum>(w[static_cast<std::size_t>(item)]));
    ++counts[to];
  }
  // The rest: x of their sum R on side 0 leaves sides s0 + x and s1 + R - x.
  std::vector<Weight> rest;
  Sum rest_sum = 0;
  for (int t = greedy_items; t < size; ++t) {
    rest.push_back(w[static_cast<std::size_t>(order[static_cast<std::size_t>(t)])]);
    rest_sum = plus(rest_sum, static_cast<Sum>(rest.back()));
  }
  const Sum target = minus(plus(rest_sum, sums[1]), sums[0]);
  const std::uint64_t pick =
      closest_pick(rest.data(), static_cast<int>(rest.size()), half - counts[0], target);
  for (int t = greedy_items; t < size; ++t) {
    side[static_cast<std::size_t>(order[static_cast<std::size_t>(t)])] =
        (pick >> (t - greedy_items)) & 1U ? 0 : 1;
  }

  std::printf("%d\n", half);
  bool first = true;
  for (int i = 0; i < n; ++i) {
    if (side[static_cast<std::size_t>(i)] != 0) continue;
    std::printf(first ? "%d" : " %d", i + 1);
    first = false;
  }
  std::printf("\n");
  return 0;
}
