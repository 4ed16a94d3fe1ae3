#include "number_reader.h"

#include <limits>

namespace checker {

bool is_whitespace(int byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' ||
         byte == '\f' || byte == '\r';
}

namespace {

bool is_digit(int byte) { return byte >= '0' && byte <= '9'; }

// Runs of whitespace or of leading zeros up to this long are read a byte
// at a time, as nearly every file holds only short ones; the rest of a
// longer run is skipped a block at a time.
constexpr int kShortRun = 16;

// Plain loops over a fixed-size block that only combine bits, with no
// early exit, so that the compiler compares many bytes at once.
bool block_is_space(const unsigned char* block) {
  unsigned char all = 1;
  for (std::size_t i = 0; i < ByteSource::kBlock; ++i) {
    const unsigned char byte = block[i];
    // Whitespace is ' ' and '\t' to '\r'.
    all &= static_cast<unsigned char>((byte == ' ') |
                                      (static_cast<unsigned char>(byte - '\t') <= '\r' - '\t'));
  }
  return all != 0;
}

bool block_is_zero(const unsigned char* block) {
  unsigned char other = 0;
  for (std::size_t i = 0; i < ByteSource::kBlock; ++i) {
    other |= static_cast<unsigned char>(block[i] ^ '0');
  }
  return other == 0;
}

bool byte_is_space(unsigned char byte) { return is_whitespace(byte); }
bool byte_is_zero(unsigned char byte) { return byte == '0'; }

constexpr std::uint64_t kMaxPositive =
    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr std::uint64_t kMaxNegative = kMaxPositive + 1;

}  // namespace

ReadStatus NumberReader::read(std::int64_t& value) {
  ++position_;
  token_ = TokenSample{};

  int byte = source_.next();
  for (int run = 1; is_whitespace(byte); ++run) {
    if (run == kShortRun) source_.skip_run(block_is_space, byte_is_space);
    byte = source_.next();
  }
  if (byte == ByteSource::kEnd) {
    return source_.failed() ? ReadStatus::unreadable : ReadStatus::missing;
  }

  token_.add(byte);
  const bool negative = byte == '-';
  if (byte == '-' || byte == '+') {
    byte = source_.next();
    if (byte != ByteSource::kEnd && !is_whitespace(byte)) token_.add(byte);
  }
  if (!is_digit(byte)) {
    if (byte == ByteSource::kEnd && source_.failed()) return ReadStatus::unreadable;
    // A sign alone is a whole token; anything else was cut short here.
    token_.complete = byte == ByteSource::kEnd || is_whitespace(byte);
    return ReadStatus::not_a_number;
  }

  const std::uint64_t limit = negative ? kMaxNegative : kMaxPositive;
  std::uint64_t magnitude = 0;
  for (int digits = 1; is_digit(byte); ++digits) {
    const auto digit = static_cast<std::uint64_t>(byte - '0');
    if (magnitude > (limit - digit) / 10) {
      token_.complete = false;
      return ReadStatus::out_of_range;
    }
    magnitude = magnitude * 10 + digit;
    if (magnitude == 0 && digits == kShortRun) {
      token_.add_zeros(source_.skip_run(block_is_zero, byte_is_zero));
    }
    byte = source_.next();
    if (byte != ByteSource::kEnd && !is_whitespace(byte)) token_.add(byte);
  }

  if (byte == ByteSource::kEnd) {
    if (source_.failed()) return ReadStatus::unreadable;
  } else if (!is_whitespace(byte)) {
    token_.complete = false;
    return ReadStatus::not_a_number;
  }

  // Negating in unsigned arithmetic and converting back is exact for every
  // magnitude up to 2^63, the lowest value included.
  value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
  return ReadStatus::ok;
}

}  // namespace checker
