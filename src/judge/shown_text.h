#ifndef CHECKER_SHOWN_TEXT_H
#define CHECKER_SHOWN_TEXT_H

#include <cstdint>

#include "byte_source.h"
#include "number_reader.h"
#include "text_buffer.h"

namespace checker {

// Bytes that come from outside (paths, tokens of the data files), made safe
// to show on a terminal or inside XML: whatever could move the cursor,
// change colours or break the markup is written as \xNN.

// A path as UTF-8 text: printable ASCII and well-formed UTF-8 as they are;
// control bytes (C1 controls included) and malformed UTF-8 as \xNN.
struct ShownPath {
  const char* path;
};
TextBuffer& operator<<(TextBuffer& out, ShownPath shown);

// A token that is not a number, between backquotes: printable ASCII as it
// is, every other byte (and '\' and '`') as \xNN. A token longer than the
// sample shows its first bytes and then its length.
TextBuffer& operator<<(TextBuffer& out, const TokenSample& token);

// How much of a bad token is read on, so that its length can be told.
inline constexpr std::uint64_t kTokenLengthLimit = std::uint64_t{1} << 20;

// After a read that failed inside a token, takes the rest of that token
// from `source`, up to kTokenLengthLimit bytes in all, so that it can be
// shown whole. Only a report does this: judging never reads past the first
// bad byte.
void read_rest_of_token(ByteSource& source, TokenSample& token);

}  // namespace checker

#endif  // CHECKER_SHOWN_TEXT_H
