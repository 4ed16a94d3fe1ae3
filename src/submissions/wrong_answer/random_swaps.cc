// Wrong on purpose: local search. From a random split, swap the pair of
// items (one from each side) that makes the sides closest, while a swap
// helps; then start again from another random split, until 0.5 s have
// passed (well under the time limit, so the verdict is a wrong answer,
// not a time-out). The most even split seen is printed.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

__extension__ typedef __int128 Sum;

Sum magnitude(Sum value) { return value < 0 ? -value : value; }

std::uint64_t next_random(std::uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

}  // namespace

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1 || n < 1) return 1;
  std::vector<long long> w(static_cast<std::size_t>(n));
  for (long long& weight : w) {
    if (std::scanf("%lld", &weight) != 1) return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::milliseconds(500);
  const std::size_t half = static_cast<std::size_t>(n / 2);
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  std::vector<int> items(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) items[static_cast<std::size_t>(i)] = i;
  std::vector<int> best_side;
  Sum best = -1;
  do {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::swap(items[i - 1], items[next_random(state) % i]);
    }
    // items[0..half) is one side; its sum minus the other's.
    Sum difference = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      difference += (i < half ? 1 : -1) * static_cast<Sum>(w[static_cast<std::size_t>(items[i])]);
    }
    for (;;) {
      std::size_t best_a = 0, best_b = 0;
      Sum best_after = magnitude(difference);
      for (std::size_t a = 0; a < half; ++a) {
        for (std::size_t b = half; b < items.size(); ++b) {
          const Sum change = 2 * (static_cast<Sum>(w[static_cast<std::size_t>(items[b])]) -
                                  w[static_cast<std::size_t>(items[a])]);
          if (magnitude(difference + change) < best_after) {
            best_after = magnitude(difference + change);
            best_a = a;
            best_b = b;
          }
        }
      }
      if (best_after == magnitude(difference)) break;
      difference += 2 * (static_cast<Sum>(w[static_cast<std::size_t>(items[best_b])]) -
                         w[static_cast<std::size_t>(items[best_a])]);
      std::swap(items[best_a], items[best_b]);
    }
    if (best < 0 || magnitude(difference) < best) {
      best = magnitude(difference);
      best_side.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(half));
    }
  } while (best != 0 && std::chrono::steady_clock::now() - start < budget);
  std::sort(best_side.begin(), best_side.end());
  std::printf("%d\n", static_cast<int>(best_side.size()));
  for (std::size_t i = 0; i < best_side.size(); ++i) {
    std::printf(i == 0 ? "%d" : " %d", best_side[i] + 1);
  }
  std::printf("\n");
  return 0;
}
