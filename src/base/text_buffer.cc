#include "text_buffer.h"

#include <cstring>

namespace checker {

TextBuffer& TextBuffer::operator<<(const char* text) {
  while (*text != '\0') *this << *text++;
  return *this;
}

TextBuffer& TextBuffer::operator<<(char byte) {
  if (size_ < kCapacity) {
    text_[size_++] = byte;
    text_[size_] = '\0';
    if (size_ == kCapacity) std::memcpy(text_ + kCapacity - 3, "...", 3);
  }
  return *this;
}

TextBuffer& TextBuffer::operator<<(std::uint64_t value) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *this << digits[--count];
  return *this;
}

TextBuffer& TextBuffer::operator<<(std::int64_t value) {
  // The magnitude is taken in unsigned arithmetic, where the lowest value
  // has one too.
  const auto bits = static_cast<std::uint64_t>(value);
  if (value < 0) return *this << '-' << (0 - bits);
  return *this << bits;
}

}  // namespace checker
