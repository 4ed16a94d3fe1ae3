#include "partition_reduce.h"

#include <algorithm>
#include <numeric>

#include "shape.h"

namespace checker {

bool reduce_exact(const Items& items, ReducedItems& reduced) {
  if (items.n <= 0 || !sums_never_wrap(items)) return false;
  const std::int64_t lightest = *std::min_element(items.w, items.w + items.n);
  std::uint64_t divisor = 0;
  for (int i = 0; i < items.n; ++i) {
    divisor = std::gcd(
        divisor, static_cast<std::uint64_t>(static_cast<WideSum>(items.w[i]) - lightest));
  }
  if (divisor == 0) return false;
  for (int i = 0; i < items.n; ++i) {
    const WideSum q = (static_cast<WideSum>(items.w[i]) - lightest) / divisor;
    if (q > INT64_MAX) return false;
    reduced.q[i] = static_cast<std::int64_t>(q);
  }
  reduced.n = items.n;
  reduced.exact = true;
  reduced.base = lightest;
  reduced.scale = divisor;
  reduced.shift = 0;
  return true;
}

bool reduce_modular(const Items& items, ReducedItems& reduced) {
  if (items.n <= 0) return false;
  const auto first = static_cast<std::uint64_t>(items.w[0]);
  std::uint64_t differ = 0;
  for (int i = 1; i < items.n; ++i) differ |= static_cast<std::uint64_t>(items.w[i]) - first;
  if (differ == 0) return false;
  const int shift = __builtin_ctzll(differ);
  // Residues r = (w - w[0]) / 2^shift modulo 2^(64 - shift); q = r - b
  // taken modulo the same, b the residue just past the largest gap.
  const std::uint64_t mask = ~std::uint64_t{0} >> shift;
  std::uint64_t residues[kMaxSearchItems];
  for (int i = 0; i < items.n; ++i) {
    residues[i] = (static_cast<std::uint64_t>(items.w[i]) - first) >> shift;
  }
  std::sort(residues, residues + items.n);
  std::uint64_t start = residues[0];
  std::uint64_t widest = (residues[0] - residues[items.n - 1]) & mask;  // across the wrap
  for (int i = 1; i < items.n; ++i) {
    if (residues[i] - residues[i - 1] > widest) {
      widest = residues[i] - residues[i - 1];
      start = residues[i];
    }
  }
  for (int i = 0; i < items.n; ++i) {
    const std::uint64_t r = (static_cast<std::uint64_t>(items.w[i]) - first) >> shift;
    const std::uint64_t q = (r - start) & mask;
    if (q > static_cast<std::uint64_t>(INT64_MAX)) return false;
    reduced.q[i] = static_cast<std::int64_t>(q);
  }
  reduced.n = items.n;
  reduced.exact = false;
  reduced.base = first + (start << shift);
  reduced.scale = std::uint64_t{1} << shift;
  reduced.shift = shift;
  return true;
}

ReducedTargets reduced_targets(const ReducedItems& reduced, int size, std::uint64_t target) {
  ReducedTargets targets;
  if (size < 0 || size > reduced.n) return targets;
  const SumRange range = size_range(reduced.items(), size);
  if (reduced.exact) {
    // Sums never wrap, so the target stands for one exact sum.
    const WideSum offset = static_cast<WideSum>(static_cast<std::int64_t>(target)) -
                           static_cast<WideSum>(size) * reduced.base;
    const auto scale = static_cast<WideSum>(reduced.scale);
    if (offset % scale != 0) return targets;
    targets.first = offset / scale;
    targets.step = 1;
    targets.count = targets.first >= range.low && targets.first <= range.high ? 1 : 0;
    return targets;
  }
  // size * base + 2^shift * Q = target modulo 2^64: the low `shift` bits of
  // target - size * base must be zero, and Q is fixed modulo 2^(64 - shift).
  const std::uint64_t rest =
      target - static_cast<std::uint64_t>(size) * static_cast<std::uint64_t>(reduced.base);
  if ((rest & (reduced.scale - 1)) != 0) return targets;
  const WideSum period = WideSum{1} << (64 - reduced.shift);
  const WideSum residue = rest >> reduced.shift;
  targets.step = period;
  // The least Q >= range.low with Q = residue modulo the period.
  targets.first = range.low + (residue - range.low % period + period) % period;
  targets.count = targets.first > range.high
                      ? 0
                      : floor_divide(range.high - targets.first, period) + 1;
  return targets;
}

}  // namespace checker
