#ifndef CHECKER_HEAP_ARRAY_H
#define CHECKER_HEAP_ARRAY_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace checker {

// An owned array of plain values on the heap. The checker links no C++
// runtime, so there is no operator new to fail by throwing: an allocation
// that cannot be made is reported by allocate() and left to the caller.
template <class T>
class HeapArray {
  static_assert(std::is_trivially_copyable<T>::value, "plain values only");

 public:
  HeapArray() = default;
  ~HeapArray() { std::free(data_); }
  HeapArray(const HeapArray&) = delete;
  HeapArray& operator=(const HeapArray&) = delete;
  HeapArray(HeapArray&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
  }
  HeapArray& operator=(HeapArray&& other) noexcept {
    if (this != &other) {
      std::free(data_);
      data_ = other.data_;
      size_ = other.size_;
      other.data_ = nullptr;
      other.size_ = 0;
    }
    return *this;
  }

  // Replaces the contents with `count` zeroed values; false when the memory
  // cannot be had, leaving the array empty.
  bool allocate(std::size_t count) {
    release();
    if (count == 0) return true;
    void* memory = std::calloc(count, sizeof(T));
    if (memory == nullptr) return false;
    data_ = static_cast<T*>(memory);
    size_ = count;
    return true;
  }

  // As allocate(), without zeroing: for large tables filled before use,
  // whose pages the system then provides as they are first touched.
  bool allocate_uninitialized(std::size_t count) {
    release();
    if (count == 0) return true;
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) return false;
    void* memory = std::malloc(count * sizeof(T));
    if (memory == nullptr) return false;
    advise_huge_pages(memory, count * sizeof(T));
    data_ = static_cast<T*>(memory);
    size_ = count;
    return true;
  }

  void release() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
  }

  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t index) { return data_[index]; }
  const T& operator[](std::size_t index) const { return data_[index]; }

 private:
  // Asks for huge pages under a large table: filling it then takes one
  // page fault per 2 MiB in place of one per 4 KiB, and on a virtual
  // machine each fault costs microseconds (measured: 200 MiB first touched
  // in 0.68 s with small pages, a quarter of a second less for each
  // search of a 68-item test). Only whole aligned 2 MiB stretches can be
  // backed so. A hint: where the system declines it, nothing changes.
  static void advise_huge_pages(void* memory, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t start = (first + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (first + bytes) & ~(kHugePage - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace checker

#endif  // CHECKER_HEAP_ARRAY_H
