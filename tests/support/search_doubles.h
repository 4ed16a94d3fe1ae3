#ifndef CHECKER_TESTS_SEARCH_DOUBLES_H
#define CHECKER_TESTS_SEARCH_DOUBLES_H

#include <cstdint>
#include <thread>
#include <vector>

#include "partition_problem.h"

namespace checker {

// A deadline that passes after `allowed` questions and counts every
// question, so that a test sees whether a search asks it and stops when
// told, without reading a clock. Safe to ask from several threads.
class CountingDeadline final : public Deadline {
 public:
  explicit CountingDeadline(std::uint64_t allowed) : allowed_(allowed) {}
  bool passed() override { return __atomic_add_fetch(&asked_, 1, __ATOMIC_RELAXED) > allowed_; }
  std::uint64_t asked() const { return __atomic_load_n(&asked_, __ATOMIC_RELAXED); }

 private:
  std::uint64_t allowed_;
  std::uint64_t asked_ = 0;
};

// A deadline that has already passed.
class ExpiredDeadline final : public Deadline {
 public:
  bool passed() override { return true; }
};

// Threads from the standard library, in place of the platform's.
class StandardWorkers final : public Workers {
 public:
  bool run(unsigned count, void (*work)(void*, unsigned), void* context) override {
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(work, context, i);
    for (std::thread& thread : threads) thread.join();
    return true;
  }
};

}  // namespace checker

#endif  // CHECKER_TESTS_SEARCH_DOUBLES_H
