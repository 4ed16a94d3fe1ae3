#ifndef CHECKER_BYTE_SOURCE_H
#define CHECKER_BYTE_SOURCE_H

#include <cstddef>
#include <cstdint>

namespace checker {

// A forward-only supply of bytes. A subclass hands out windows of bytes on
// demand; readers take them one at a time through next(), so the cost of a
// byte is a compare and an increment, and nothing beyond the current window
// is ever requested from the operating system.
class ByteSource {
 public:
  static constexpr int kEnd = -1;

  ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // The next byte as 0..255, or kEnd at the end of the data or on a read error.
  int next() {
    if (cursor_ == limit_ && !advance()) return kEnd;
    return *cursor_++;
  }

  // Bytes a block test of skip_run() looks at.
  static constexpr std::size_t kBlock = 64;

  // Takes, without handing them out, the bytes from here on for which
  // `in_run(byte)` holds, and stops before the first byte for which it does
  // not, which next() then hands out; returns how many bytes were taken.
  // `block_in_run(p)` must be true exactly when `in_run` holds for all
  // kBlock bytes at p: whole blocks of the current window are tested at
  // once, and only the rest a byte at a time. While a run goes on past a
  // window, refills are told so through in_long_run().
  template <typename BlockTest, typename ByteTest>
  std::uint64_t skip_run(BlockTest block_in_run, ByteTest in_run) {
    std::uint64_t taken = 0;
    for (;;) {
      const unsigned char* at = cursor_;
      while (static_cast<std::size_t>(limit_ - at) >= kBlock && block_in_run(at)) at += kBlock;
      while (at != limit_ && in_run(*at)) ++at;
      taken += static_cast<std::uint64_t>(at - cursor_);
      cursor_ = at;
      if (at != limit_) break;
      long_run_ = true;
      const bool more = advance();
      long_run_ = false;
      if (!more) break;
    }
    return taken;
  }

  // True once a read error ended the data early; the end of a well-read
  // file is not a failure.
  bool failed() const { return failed_; }

  // Bytes handed out by next() so far.
  std::uint64_t bytes_taken() const {
    return taken_before_window_ + static_cast<std::uint64_t>(cursor_ - window_);
  }

 protected:
  // Makes [begin, end) the next window; returns false at the end of the data.
  // A subclass that hits a read error calls mark_failed() and returns false.
  virtual bool refill() = 0;

  void set_window(const unsigned char* begin, const unsigned char* end) {
    taken_before_window_ += static_cast<std::uint64_t>(cursor_ - window_);
    window_ = cursor_ = begin;
    limit_ = end;
  }
  void mark_failed() { failed_ = true; }

  // True while skip_run() refills in the middle of a run of bytes it
  // skips: a subclass may then hand out a larger window.
  bool in_long_run() const { return long_run_; }

  // Never deleted through this interface: a virtual destructor would make
  // every subclass link the C++ runtime's operator delete.
  ~ByteSource() = default;

 private:
  bool advance() {
    while (refill()) {
      if (cursor_ != limit_) return true;
    }
    return false;
  }

  const unsigned char* window_ = nullptr;
  const unsigned char* cursor_ = nullptr;
  const unsigned char* limit_ = nullptr;
  std::uint64_t taken_before_window_ = 0;
  bool failed_ = false;
  bool long_run_ = false;
};

}  // namespace checker

#endif  // CHECKER_BYTE_SOURCE_H
