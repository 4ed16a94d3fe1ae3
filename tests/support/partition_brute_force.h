#ifndef CHECKER_TESTS_PARTITION_BRUTE_FORCE_H
#define CHECKER_TESTS_PARTITION_BRUTE_FORCE_H

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "partition_problem.h"

namespace checker {

// The widest weight a test may give.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The plain answers the engine is held to: every subset of a few items.

inline Items items_of(const std::vector<std::int64_t>& w) {
  Items items;
  items.w = w.data();
  items.n = static_cast<int>(w.size());
  return items;
}

// Whether `size` of the items add up to `target` modulo 2^64.
inline bool brute_reaches(const std::vector<std::int64_t>& w, int size, std::uint64_t target) {
  const int n = static_cast<int>(w.size());
  for (std::uint32_t mask = 0; mask < (1U << n); ++mask) {
    if (__builtin_popcount(mask) != size) continue;
    std::uint64_t sum = 0;
    for (int i = 0; i < n; ++i) {
      if (mask >> i & 1U) sum += static_cast<std::uint64_t>(w[static_cast<std::size_t>(i)]);
    }
    if (sum == target) return true;
  }
  return false;
}

// Whether n/2 or n - n/2 of the items add up to `target`.
inline bool brute_half_reaches(const std::vector<std::int64_t>& w, std::uint64_t target) {
  const int n = static_cast<int>(w.size());
  return brute_reaches(w, n / 2, target) || brute_reaches(w, n - n / 2, target);
}

// The least |one side - other side| over splits into n/2 and n - n/2.
inline WideSum brute_most_even(const std::vector<std::int64_t>& w) {
  const int n = static_cast<int>(w.size());
  WideSum total = 0;
  for (std::int64_t x : w) total += x;
  WideSum best = -1;
  for (std::uint32_t mask = 0; mask < (1U << n); ++mask) {
    if (__builtin_popcount(mask) != n / 2) continue;
    WideSum side = 0;
    for (int i = 0; i < n; ++i) {
      if (mask >> i & 1U) side += w[static_cast<std::size_t>(i)];
    }
    WideSum difference = 2 * side - total;
    if (difference < 0) difference = -difference;
    if (best < 0 || difference < best) best = difference;
  }
  return best;
}

inline std::vector<std::int64_t> random_weights(std::mt19937_64& random, int n, std::int64_t low,
                                                std::int64_t high) {
  std::uniform_int_distribution<std::int64_t> weight(low, high);
  std::vector<std::int64_t> w(static_cast<std::size_t>(n));
  for (auto& x : w) x = weight(random);
  return w;
}

// Random items with a planted selection of `size` items; returns its sum
// modulo 2^64.
inline std::uint64_t planted_total(std::mt19937_64& random, const std::vector<std::int64_t>& w,
                                   int size) {
  std::vector<int> order(w.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::shuffle(order.begin(), order.end(), random);
  std::uint64_t sum = 0;
  for (int i = 0; i < size; ++i) sum += static_cast<std::uint64_t>(w[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
  return sum;
}

}  // namespace checker

#endif  // CHECKER_TESTS_PARTITION_BRUTE_FORCE_H
