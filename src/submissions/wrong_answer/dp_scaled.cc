// Wrong on purpose: dynamic programming over (items taken, sum) on weights
// scaled down to small numbers. Exact when the weights, less the lightest,
// are small; past that the scaling rounds away the differences that
// matter.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The scaled weights may add up to this much: (n/2 + 1) * (this + 1)
// table cells of two bytes.
constexpr long long kScaledTotal = 40000;

}  // namespace

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1 || n < 1) return 1;
  std::vector<long long> w(static_cast<std::size_t>(n));
  for (long long& weight : w) {
    if (std::scanf("%lld", &weight) != 1) return 1;
  }
  const int half = n / 2;
  const long long lightest = *std::min_element(w.begin(), w.end());
  const long long heaviest = *std::max_element(w.begin(), w.end());
  // Weights as lightest + scale * q, q rounded.
  const long double span = static_cast<long double>(heaviest) - static_cast<long double>(lightest);
  const long double scale = std::max<long double>(1, span * n / kScaledTotal);
  std::vector<int> q(static_cast<std::size_t>(n));
  int scaled_total = 0;
  for (int i = 0; i < n; ++i) {
    const long double offset =
        static_cast<long double>(w[static_cast<std::size_t>(i)]) - static_cast<long double>(lightest);
    q[static_cast<std::size_t>(i)] = static_cast<int>(std::llround(offset / scale));
    scaled_total += q[static_cast<std::size_t>(i)];
  }
  // first[c][s]: the first item after which c items can add up to s, +1
  // (0: not reachable yet). A cell's items are found again by following
  // each first item back.
  const std::size_t width = static_cast<std::size_t>(scaled_total) + 1;
  std::vector<std::uint16_t> first(static_cast<std::size_t>(half + 1) * width, 0);
  auto cell = [&](int c, int s) -> std::uint16_t& {
    return first[static_cast<std::size_t>(c) * width + static_cast<std::size_t>(s)];
  };
  std::vector<char> reached(first.size(), 0);
  reached[0] = 1;
  for (int i = 0; i < n; ++i) {
    const int qi = q[static_cast<std::size_t>(i)];
    for (int c = std::min(half, i + 1); c >= 1; --c) {
      for (int s = scaled_total; s >= qi; --s) {
        const std::size_t from = static_cast<std::size_t>(c - 1) * width + static_cast<std::size_t>(s - qi);
        const std::size_t to = static_cast<std::size_t>(c) * width + static_cast<std::size_t>(s);
        if (reached[from] && !reached[to]) {
          reached[to] = 1;
          cell(c, s) = static_cast<std::uint16_t>(i + 1);
        }
      }
    }
  }
  // The scaled sum that brings the n/2 side closest to half the total.
  long double total = 0;
  for (long long weight : w) total += static_cast<long double>(weight);
  const long double goal = (total / 2 - static_cast<long double>(lightest) * half) / scale;
  int best = -1;
  for (int s = 0; s <= scaled_total; ++s) {
    if (!reached[static_cast<std::size_t>(half) * width + static_cast<std::size_t>(s)]) continue;
    if (best < 0 || std::fabs(s - goal) < std::fabs(best - goal)) best = s;
  }
  std::vector<int> side;
  for (int c = half, s = best; c > 0; --c) {
    const int item = cell(c, s) - 1;
    side.push_back(item);
    s -= q[static_cast<std::size_t>(item)];
  }
  std::sort(side.begin(), side.end());
  std::printf("%d\n", half);
  for (std::size_t i = 0; i < side.size(); ++i) std::printf(i == 0 ? "%d" : " %d", side[i] + 1);
  std::printf("\n");
  return 0;
}
