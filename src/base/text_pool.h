#ifndef CHECKER_TEXT_POOL_H
#define CHECKER_TEXT_POOL_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "heap_array.h"

namespace checker {

// Text that only grows, strings kept by offset so that growing may move
// it. Parts handed to add() may lie in the pool itself (a folder's path to
// which a name is added): they are copied only after the pool has grown,
// from where they then are.
class TextPool {
 public:
  static constexpr std::size_t kNone = SIZE_MAX;

  TextPool() = default;
  TextPool(const TextPool&) = delete;
  TextPool& operator=(const TextPool&) = delete;
  ~TextPool() { std::free(text_); }

  // Appends the concatenation of the parts and a terminator; returns its
  // offset, or kNone when memory runs out.
  std::size_t add(const char* a, const char* b = "", const char* c = "") {
    const char* parts[3] = {a, b, c};
    std::size_t lengths[3];
    for (int i = 0; i < 3; ++i) lengths[i] = std::strlen(parts[i]);
    return add_parts(parts, lengths);
  }

  // Appends the first `length` bytes of `text` and a terminator.
  std::size_t add_prefix(const char* text, std::size_t length) {
    const char* parts[3] = {text, "", ""};
    const std::size_t lengths[3] = {length, 0, 0};
    return add_parts(parts, lengths);
  }

  const char* at(std::size_t offset) const { return text_ + offset; }
  std::size_t size() const { return size_; }

 private:
  std::size_t add_parts(const char* const (&parts)[3], const std::size_t (&lengths)[3]) {
    // Parts inside the pool are held by offset across the move.
    // (Compared as integers: pointers into different arrays have no order.)
    std::size_t inside[3];
    const auto base = reinterpret_cast<std::uintptr_t>(text_);
    for (int i = 0; i < 3; ++i) {
      const auto part = reinterpret_cast<std::uintptr_t>(parts[i]);
      const bool in_pool = text_ != nullptr && part >= base && part < base + size_;
      inside[i] = in_pool ? static_cast<std::size_t>(part - base) : kNone;
    }
    const std::size_t need = lengths[0] + lengths[1] + lengths[2] + 1;
    if (!reserve(need)) return kNone;
    const std::size_t start = size_;
    std::size_t end = size_;
    for (int i = 0; i < 3; ++i) {
      const char* from = inside[i] == kNone ? parts[i] : text_ + inside[i];
      std::memmove(text_ + end, from, lengths[i]);
      end += lengths[i];
    }
    text_[end] = '\0';
    size_ = end + 1;
    return start;
  }

  bool reserve(std::size_t more) {
    if (size_ + more <= capacity_) return true;
    std::size_t capacity = capacity_ == 0 ? 4096 : capacity_;
    while (capacity < size_ + more) capacity *= 2;
    void* grown = std::realloc(text_, capacity);
    if (grown == nullptr) return false;
    text_ = static_cast<char*>(grown);
    capacity_ = capacity;
    return true;
  }

  char* text_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// A list of plain values that grows.
template <class T>
class GrowingList {
 public:
  bool push(const T& value) {
    if (size_ == items_.size()) {
      HeapArray<T> grown;
      if (!grown.allocate(items_.size() == 0 ? 64 : items_.size() * 2)) return false;
      std::copy(items_.data(), items_.data() + size_, grown.data());
      items_ = static_cast<HeapArray<T>&&>(grown);
    }
    items_[size_++] = value;
    return true;
  }
  std::size_t size() const { return size_; }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + size_; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }

 private:
  HeapArray<T> items_;
  std::size_t size_ = 0;
};

}  // namespace checker

#endif  // CHECKER_TEXT_POOL_H
