#ifndef CHECKER_RADIX_SORT_H
#define CHECKER_RADIX_SORT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace checker {

// A signed sum XOR this, taken as unsigned, sorts in the signed order.
constexpr std::uint64_t kSignFlip = std::uint64_t{1} << 63;

// Least-significant-digit radix sort of entries by bits [low_bit, bits) of
// their 64-bit `key`, 11 bits a pass: a few times faster than a comparison
// sort on tables of millions. `scratch` holds room for `length` entries.
template <typename Entry>
void radix_sort_by_key(Entry* entries, Entry* scratch, std::size_t length, int bits = 64,
                       int low_bit = 0) {
  constexpr int kDigitBits = 11;
  std::size_t counts[1 << kDigitBits];
  Entry* from = entries;
  Entry* to = scratch;
  for (int shift = low_bit; shift < bits; shift += kDigitBits) {
    // The last digit takes only the bits left, so that the order is that
    // of the low `bits` bits alone.
    const std::uint64_t digit = (std::uint64_t{1} << std::min(kDigitBits, bits - shift)) - 1;
    std::fill(counts, counts + (1 << kDigitBits), std::size_t{0});
    for (std::size_t i = 0; i < length; ++i) ++counts[(from[i].key >> shift) & digit];
    std::size_t total = 0;
    for (std::size_t& count : counts) {
      const std::size_t here = count;
      count = total;
      total += here;
    }
    for (std::size_t i = 0; i < length; ++i) {
      to[counts[(from[i].key >> shift) & digit]++] = from[i];
    }
    std::swap(from, to);
  }
  if (from != entries) std::copy(from, from + length, entries);
}

}  // namespace checker

#endif  // CHECKER_RADIX_SORT_H
