#ifndef CHECKER_HALF_SELECTION_H
#define CHECKER_HALF_SELECTION_H

#include <cstdint>

#include "byte_source.h"
#include "item_capacity.h"
#include "number_reader.h"

namespace checker {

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

// Where reading a data file's values stopped short of the rules.
struct ValueFault {
  Reason reason = Reason::none;
  std::uint64_t position = 0;  // 1-based position of the value in its file
  std::int64_t value = 0;      // too_many_items: the count
  TokenSample token;           // a value that is not a number: its token
};

// The input file's rules, for the check and for every other reader of test
// data: the count n, refused above kItemCapacity before any weight is read,
// then n weights into weights[0], ..., weights[n - 1] (none when n <= 0).
// False at the first value that breaks them, which `fault` describes.
bool read_input_values(NumberReader& reader, std::int64_t& n, std::int64_t* weights,
                       ValueFault& fault);

// The reference file's rules: two totals.
bool read_reference_values(NumberReader& reader, std::int64_t& first, std::int64_t& second,
                           ValueFault& fault);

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
  std::int64_t item_count = 0;
  std::int64_t selection_size = 0;
  std::int64_t selected_sum = 0;  // of the weights named so far, modulo 2^64
  std::int64_t first_total = 0;   // the reference's
  std::int64_t second_total = 0;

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
