#include "heap_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace checker {
namespace {

#if defined(__linux__)
// A mapping of this process, from /proc/self/smaps.
struct Mapping {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  bool huge_pages_advised = false;  // "hg" among its VmFlags
};

// Calls visit(mapping) for each mapping of this process.
template <class Visit>
bool for_each_mapping(Visit visit) {
  std::ifstream smaps("/proc/self/smaps");
  if (!smaps) return false;
  std::string line;
  Mapping mapping;
  bool open = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    char dash = 0;
    std::istringstream fields(line);
    if (fields >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > line.find(' ')) {
      mapping = Mapping{start, end, false};
      open = true;
    } else if (open && line.rfind("VmFlags:", 0) == 0) {
      mapping.huge_pages_advised = (line + " ").find(" hg ") != std::string::npos;
      visit(mapping);
      open = false;
    }
  }
  return true;
}
#endif

// A large table asks for huge pages over its own memory and no more: an
// advice running past either end would change memory the allocator hands
// to someone else. Odd sizes, so that neither end falls on a 2 MiB line.
TEST(HeapArrayTest, HugePagesAreAdvisedOnlyInsideALargeTable) {
#if !defined(__linux__)
  GTEST_SKIP() << "huge pages are advised on Linux only";
#else
  if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) {
    GTEST_SKIP() << "this kernel has no transparent huge pages";
  }
  // A container may turn them off for the process (prctl), which then
  // declines the advice.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("THP_enabled:", 0) == 0 && line.find('0') != std::string::npos) {
      GTEST_SKIP() << "huge pages are turned off for this process";
    }
  }
  for (std::size_t count : {std::size_t{(9 << 20) + 12345}, std::size_t{(5 << 20) + 1}}) {
    HeapArray<unsigned char> table;
    ASSERT_TRUE(table.allocate_uninitialized(count));
    table[0] = 1;
    table[count - 1] = 2;
    const auto first = reinterpret_cast<std::uintptr_t>(table.data());
    const std::uintptr_t last = first + count;
    std::uintptr_t advised = 0;
    ASSERT_TRUE(for_each_mapping([&](const Mapping& mapping) {
      if (!mapping.huge_pages_advised || mapping.end <= first || mapping.start >= last) return;
      EXPECT_GE(mapping.start, first) << count;
      EXPECT_LE(mapping.end, last) << count;
      advised += mapping.end - mapping.start;
    }));
    // Every whole aligned 2 MiB stretch inside the table.
    constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
    EXPECT_EQ(advised, (last & ~(kHugePage - 1)) - ((first + kHugePage - 1) & ~(kHugePage - 1))) << count;
  }
#endif
}

// A size whose bytes do not fit a size_t is refused, not wrapped round
// to a small allocation that later writes would overrun.
TEST(HeapArrayTest, ASizePastTheAddressSpaceIsRefused) {
  HeapArray<std::uint64_t> table;
  ASSERT_TRUE(table.allocate_uninitialized(16));
  EXPECT_FALSE(table.allocate_uninitialized((~std::size_t{0} >> 3) + 2));
  EXPECT_EQ(table.size(), 0U);
  EXPECT_EQ(table.data(), nullptr);
}

}  // namespace
}  // namespace checker
