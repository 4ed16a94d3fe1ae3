#ifndef GEN_RANDOM_H
#define GEN_RANDOM_H

#include <cstdint>

namespace gen {

// The generator's random numbers, written out in full so that the same
// arguments give the same test with every compiler and standard library
// (the library's distributions differ between implementations).
// xoshiro256** (Blackman and Vigna), seeded through splitmix64.

// One step of splitmix64: advances `state` and returns the next output.
inline std::uint64_t splitmix64(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The signed value with the same 64 bits, without relying on how a
// conversion out of range behaves before C++20.
inline std::int64_t to_signed(std::uint64_t bits) {
  if (bits <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(bits);
  return -static_cast<std::int64_t>(~bits) - 1;
}

class Rng {
 public:
  explicit Rng(std::uint64_t seed) {
    for (std::uint64_t& word : s_) word = splitmix64(seed);
  }

  std::uint64_t next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
  }

  // Uniform in [0, bound], unbiased: draws above the last whole multiple
  // of the range's size are drawn again.
  std::uint64_t up_to(std::uint64_t bound) {
    if (bound == UINT64_MAX) return next();
    const std::uint64_t size = bound + 1;
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % size + 1) % size;
    for (;;) {
      const std::uint64_t draw = next();
      if (draw <= limit) return draw % size;
    }
  }

  // Uniform in [low, high]; needs low <= high.
  std::int64_t between(std::int64_t low, std::int64_t high) {
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    const std::uint64_t offset = up_to(span);
    return to_signed(static_cast<std::uint64_t>(low) + offset);
  }

 private:
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t s_[4];
};

// A seed from words (FNV-1a over each word and a separator), so that every
// argument changes the test, as the checker library's generators are seeded.
inline std::uint64_t seed_from_words(int count, const char* const* words) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (int i = 0; i < count; ++i) {
    for (const char* c = words[i]; *c != '\0'; ++c) {
      hash = (hash ^ static_cast<unsigned char>(*c)) * 0x100000001B3ULL;
    }
    hash = (hash ^ 0xFFU) * 0x100000001B3ULL;
  }
  return hash;
}

}  // namespace gen

#endif  // GEN_RANDOM_H
