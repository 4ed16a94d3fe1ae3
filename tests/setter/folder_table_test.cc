#include "folder_table.h"

#include <gtest/gtest.h>

namespace checker {
namespace {

Tallies tallies(unsigned valid, unsigned warnings, unsigned undecided, unsigned invalid) {
  Tallies t;
  t.count[static_cast<int>(TestVerdict::valid)] = valid;
  t.count[static_cast<int>(TestVerdict::warnings)] = warnings;
  t.count[static_cast<int>(TestVerdict::undecided)] = undecided;
  t.count[static_cast<int>(TestVerdict::invalid)] = invalid;
  return t;
}

// The worst verdict wins, whichever others are there: invalid, then
// undecided, then warnings, then valid. Every mix of the four is tried.
TEST(FolderTableTest, FolderTakesTheWorstVerdict) {
  const TestVerdict best_first[] = {TestVerdict::valid, TestVerdict::warnings,
                                    TestVerdict::undecided, TestVerdict::invalid};
  for (unsigned present = 1; present < 16; ++present) {
    const auto has = [&](int rank) { return (present >> rank & 1U) != 0 ? 2U : 0U; };
    TestVerdict worst = TestVerdict::valid;
    for (int rank = 0; rank < 4; ++rank) {
      if (has(rank) != 0) worst = best_first[rank];
    }
    EXPECT_EQ(folder_verdict(tallies(has(0), has(1), has(2), has(3))), worst) << present;
  }
}

TEST(FolderTableTest, LinesKeepTheirColumns) {
  TextBuffer line;
  table_line(6, "t", "valid", "12 ms", "5 = items 1 4", line);
  EXPECT_STREQ(line.c_str(), "t       valid                   12 ms  5 = items 1 4");
  TextBuffer tally;
  tally_line(tallies(2, 2, 1, 1), tally);
  EXPECT_STREQ(tally.c_str(), "6 tests: 2 valid, 2 with warnings, 1 undecided, 1 invalid");
}

}  // namespace
}  // namespace checker
