#include "shown_text.h"

#include <cstddef>

namespace checker {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void append_escaped(TextBuffer& out, unsigned char byte) {
  out << "\\x" << kHexDigits[byte >> 4] << kHexDigits[byte & 0xf];
}

// The length of the well-formed UTF-8 sequence of two or more bytes that
// starts at `text`, or 0. C1 control characters (U+0080 to U+009F) count
// as malformed: a terminal may take them for escape sequences.
std::size_t utf8_sequence_length(const unsigned char* text) {
  const unsigned char lead = text[0];
  std::size_t length;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    if (lead == 0xc2) low = 0xa0;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;  // no UTF-16 surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (text[1] < low || text[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (text[i] < 0x80 || text[i] > 0xbf) return 0;
  }
  return length;
}

void append_byte_count(TextBuffer& out, std::uint64_t count) {
  out << count << (count == 1 ? " byte" : " bytes");
}

}  // namespace

TextBuffer& operator<<(TextBuffer& out, ShownPath shown) {
  const auto* text = reinterpret_cast<const unsigned char*>(shown.path);
  while (*text != '\0') {
    if (*text >= 0x20 && *text < 0x7f) {
      out << static_cast<char>(*text++);
      continue;
    }
    // A sequence cut short by the terminating zero fails the check of its
    // continuation bytes, so nothing is read past the end.
    const std::size_t length = *text < 0x80 ? 0 : utf8_sequence_length(text);
    if (length == 0) {
      append_escaped(out, *text++);
      continue;
    }
    for (std::size_t i = 0; i < length; ++i) out << static_cast<char>(*text++);
  }
  return out;
}

TextBuffer& operator<<(TextBuffer& out, const TokenSample& token) {
  out << '`';
  for (std::size_t i = 0; i < token.kept; ++i) {
    const unsigned char byte = token.bytes[i];
    if (byte > 0x20 && byte < 0x7f && byte != '\\' && byte != '`') {
      out << static_cast<char>(byte);
    } else {
      append_escaped(out, byte);
    }
  }
  out << '`';
  if (token.length <= token.kept && token.complete) return out;
  out << "... (";
  if (!token.complete) out << "more than ";
  append_byte_count(out, token.length);
  return out << ')';
}

void read_rest_of_token(ByteSource& source, TokenSample& token) {
  while (!token.complete && token.length < kTokenLengthLimit) {
    const int byte = source.next();
    if (byte == ByteSource::kEnd || is_whitespace(byte)) {
      token.complete = true;
    } else {
      token.add(byte);
    }
  }
}

}  // namespace checker
