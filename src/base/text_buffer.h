#ifndef CHECKER_TEXT_BUFFER_H
#define CHECKER_TEXT_BUFFER_H

#include <cstddef>
#include <cstdint>

namespace checker {

// Text built in a fixed array. The checker's executable links no code that
// can throw: the C++ exception runtime alone costs a static executable
// about 90 KB of resident memory at every start, for messages that are
// printed on rare paths. Text past the capacity is dropped and the end
// marked with "...".
class TextBuffer {
 public:
  static constexpr std::size_t kCapacity = 8192;

  TextBuffer() { text_[0] = '\0'; }

  TextBuffer& operator<<(const char* text);
  TextBuffer& operator<<(char byte);
  TextBuffer& operator<<(std::int64_t value);
  TextBuffer& operator<<(std::uint64_t value);

  const char* c_str() const { return text_; }
  std::size_t size() const { return size_; }

 private:
  // Only the bytes in use and the terminator after them are ever written,
  // so a buffer on the stack costs no more than its text.
  char text_[kCapacity + 1];
  std::size_t size_ = 0;
};

}  // namespace checker

#endif  // CHECKER_TEXT_BUFFER_H
