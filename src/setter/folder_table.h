#ifndef CHECKER_FOLDER_TABLE_H
#define CHECKER_FOLDER_TABLE_H

#include <cstddef>

#include "text_buffer.h"
#include "validation_report.h"

namespace checker {

// The table that --validate prints for a folder: one line per test (its
// name, verdict, time, and the reason or the witness), then the tallies.

// How many tests had each verdict, indexed by TestVerdict.
struct Tallies {
  unsigned count[4] = {};
  unsigned total() const { return count[0] + count[1] + count[2] + count[3]; }
};

// The folder's verdict: the worst of its tests', in the order invalid,
// undecided, warnings; valid when every test is.
TestVerdict folder_verdict(const Tallies& tallies);

// One line, the name padded to `name_width`, the verdict and the time to
// their columns.
void table_line(std::size_t name_width, const char* name, const char* verdict, const char* time,
                const char* reason, TextBuffer& out);

// "6 tests: 2 valid, 2 with warnings, 1 undecided, 1 invalid"
void tally_line(const Tallies& tallies, TextBuffer& out);

}  // namespace checker

#endif  // CHECKER_FOLDER_TABLE_H
