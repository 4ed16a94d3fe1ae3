#include "folder_table.h"

#include <cstring>
#include <initializer_list>

namespace checker {
namespace {

constexpr std::size_t kVerdictWidth = 21;
constexpr std::size_t kTimeWidth = 8;

unsigned tally(const Tallies& tallies, TestVerdict verdict) {
  return tallies.count[static_cast<int>(verdict)];
}

}  // namespace

TestVerdict folder_verdict(const Tallies& tallies) {
  for (TestVerdict worst : {TestVerdict::invalid, TestVerdict::undecided, TestVerdict::warnings}) {
    if (tally(tallies, worst) > 0) return worst;
  }
  return TestVerdict::valid;
}

void table_line(std::size_t name_width, const char* name, const char* verdict, const char* time,
                const char* reason, TextBuffer& out) {
  const std::size_t start = out.size();
  out << name;
  while (out.size() - start < name_width + 2) out << ' ';
  out << verdict;
  for (std::size_t pad = std::strlen(verdict); pad < kVerdictWidth; ++pad) out << ' ';
  for (std::size_t pad = std::strlen(time); pad < kTimeWidth; ++pad) out << ' ';
  out << time << "  " << reason;
}

void tally_line(const Tallies& tallies, TextBuffer& out) {
  out << std::uint64_t{tallies.total()} << " tests: "
      << std::uint64_t{tally(tallies, TestVerdict::valid)} << " valid, "
      << std::uint64_t{tally(tallies, TestVerdict::warnings)} << " with warnings, "
      << std::uint64_t{tally(tallies, TestVerdict::undecided)} << " undecided, "
      << std::uint64_t{tally(tallies, TestVerdict::invalid)} << " invalid";
}

}  // namespace checker
