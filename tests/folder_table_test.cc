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

// The worst verdict wins: invalid, then undecided, then warnings.
TEST(FolderTableTest, FolderTakesTheWorstVerdict) {
  EXPECT_EQ(folder_verdict(tallies(3, 0, 0, 0)), TestVerdict::valid);
  EXPECT_EQ(folder_verdict(tallies(3, 1, 0, 0)), TestVerdict::warnings);
  EXPECT_EQ(folder_verdict(tallies(3, 1, 1, 0)), TestVerdict::undecided);
  EXPECT_EQ(folder_verdict(tallies(0, 5, 5, 1)), TestVerdict::invalid);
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
