#ifndef CHECKER_NUMBER_READER_H
#define CHECKER_NUMBER_READER_H

#include <cstddef>
#include <cstdint>

#include "byte_source.h"

namespace checker {

// Space, \t, \n, \v, \f or \r: the bytes that separate values.
bool is_whitespace(int byte);

// What a read of one value found.
enum class ReadStatus {
  ok,            // a whole token that is a signed 64-bit integer
  missing,       // the data ended before the value began
  not_a_number,  // a token that is not an optional sign followed by digits
  out_of_range,  // digits whose value does not fit a signed 64-bit integer
  unreadable,    // a read error ended the data
};

// The first bytes of the token last read, so that a rejected token can be
// shown to a person without ever holding a whole token in memory.
struct TokenSample {
  static constexpr std::size_t kCapacity = 48;
  unsigned char bytes[kCapacity] = {};
  std::size_t kept = 0;       // bytes stored in `bytes`
  std::uint64_t length = 0;   // bytes of the token taken so far
  bool complete = true;       // false when the token goes on past `length`

  // Records the next byte of the token.
  void add(int byte) {
    if (kept < kCapacity) bytes[kept++] = static_cast<unsigned char>(byte);
    ++length;
  }

  // Records `count` zeros of the token taken at once.
  void add_zeros(std::uint64_t count) {
    for (; count > 0 && kept < kCapacity; --count, ++length) bytes[kept++] = '0';
    length += count;
  }
};

// Reads whitespace-separated integers strictly and in constant memory.
//
// A value is a whole token: an optional '+' or '-', then one or more ASCII
// digits, ended by whitespace (space, \t, \n, \v, \f, \r) or the end of the
// data. Leading zeros are allowed. The reader stops at the first byte that
// cannot continue a value, and on success it has taken exactly the token and
// the one byte after it.
class NumberReader {
 public:
  explicit NumberReader(ByteSource& source) : source_(source) {}

  ReadStatus read(std::int64_t& value);

  // 1-based position of the value last read in this source.
  std::uint64_t position() const { return position_; }

  // The token last read (or its beginning).
  const TokenSample& token() const { return token_; }

 private:
  ByteSource& source_;
  std::uint64_t position_ = 0;
  TokenSample token_;
};

}  // namespace checker

#endif  // CHECKER_NUMBER_READER_H
