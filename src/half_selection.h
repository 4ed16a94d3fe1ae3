#ifndef CHECKER_HALF_SELECTION_H
#define CHECKER_HALF_SELECTION_H

#include <cstdint>

#include "byte_source.h"
#include "number_reader.h"

namespace checker {

// Items are numbered from 1 and the tables have 105 slots, slot 0 unused.
constexpr std::int64_t kItemCapacity = 104;

enum class DataFile { input, reference, output };

enum class Verdict { accepted, total_mismatch, rejected };

// Why a check was rejected. Kept out of the result files, which never name
// the rule; it lets a person be told what went wrong.
enum class Reason {
  none,               // accepted or total mismatch
  file_unopenable,    // the file could not be opened
  file_unreadable,    // a read error ended the file early
  value_missing,      // the file ended before a needed value
  not_a_number,       // a needed value is not an integer token
  out_of_range,       // a needed value does not fit a signed 64-bit integer
  too_many_items,     // the item count exceeds kItemCapacity
  size_rule,          // the selection size is neither n/2 nor n - n/2
  item_out_of_range,  // an item number outside 1..n
  item_repeated,      // an item named a second time
};

// The reason a value that could not be read gives; Reason::none for ok.
Reason reason_for(ReadStatus status);

struct CheckOutcome {
  Verdict verdict = Verdict::rejected;
  Reason reason = Reason::none;

  // Where the reason lies: the file and the 1-based position of the value
  // in it, the value itself where it is a number, else the token's start.
  DataFile file = DataFile::input;
  std::uint64_t position = 0;
  std::int64_t value = 0;
  TokenSample token;
  // file_unopenable, file_unreadable: the system's reason (errno, or
  // GetLastError() on Windows), 0 when not known. Filled in by whoever
  // opened the files; the check itself knows no system.
  int system_error = 0;

  // What was read before the check ended; a value not yet read stays 0.
  std::int64_t n = 0;        // the item count
  std::int64_t k = 0;        // the selection size
  std::int64_t s = 0;        // the total of the selected weights so far
  std::int64_t stdans1 = 0;  // the first reference total
  std::int64_t stdans2 = 0;  // the second reference total

  // True when the fault lies in the test's own files, not the contestant's.
  bool test_data_at_fault() const {
    return verdict == Verdict::rejected && file != DataFile::output;
  }

  // True when the contestant's output is not well-formed (unreadable, a
  // value missing or not a number), as opposed to well-formed but wrong.
  bool output_malformed() const {
    return verdict == Verdict::rejected && file == DataFile::output &&
           (reason == Reason::file_unopenable || reason == Reason::file_unreadable ||
            reason == Reason::value_missing ||
            reason == Reason::not_a_number || reason == Reason::out_of_range);
  }
};

// Opens the three data files, one at a time, in the order the check needs
// them. Opening another file may end the one opened before.
class DataSources {
 public:
  // The bytes of `file`, or nullptr when it cannot be opened.
  virtual ByteSource* open(DataFile file) = 0;

 protected:
  // Never deleted through this interface, so no virtual destructor, which
  // would link the C++ runtime's operator delete.
  ~DataSources() = default;
};

// Reads the input file (the count n, then n weights), the reference file
// (two totals) and the contestant's output (the size k, then k item numbers)
// and applies the size, range, repeat and total rules. Reading stops at the
// first value that decides a rejection.
CheckOutcome check_half_selection(DataSources& sources);

}  // namespace checker

#endif  // CHECKER_HALF_SELECTION_H
