#ifndef CHECKER_SEARCH_RANDOM_H
#define CHECKER_SEARCH_RANDOM_H

#include <cstdint>

namespace checker {

// splitmix64's finaliser: spreads any 64-bit value over all 64 bits, the
// same on every platform, so that a seeded search repeats exactly.
inline std::uint64_t mix_bits(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15U;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9U;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebU;
  return z ^ (z >> 31);
}

// The randomised searches' generator (splitmix64): small, fast and the
// same everywhere, unlike the standard library's distributions.
class SearchRandom {
 public:
  explicit SearchRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() { return mix_bits(state_ += 0x9e3779b97f4a7c15U); }
  // Uniform enough in [0, bound) for bound < 2^32, without a division.
  int below(int bound) {
    return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
  }

 private:
  std::uint64_t state_;
};

}  // namespace checker

#endif  // CHECKER_SEARCH_RANDOM_H
