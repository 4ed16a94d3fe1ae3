#ifndef CHECKER_INPUT_FORMAT_H
#define CHECKER_INPUT_FORMAT_H

#include <cstdint>

#include "byte_source.h"
#include "half_selection.h"
#include "number_reader.h"
#include "text_buffer.h"

namespace checker {

// The one layout test data is held to, stricter than what the check reads:
// `n` alone on the first line, the n weights on the second separated by
// single spaces, one line end after each line and nothing after the last;
// every number written as a signed 64-bit integer in its one canonical
// form (no '+', no leading zero, no "-0"). The judges' tools change tests
// in exactly these ways to see whether the input validator notices.

// The setter's own bounds, inside the check's capacity.
struct InputBounds {
  std::int64_t min_n = 1;
  std::int64_t max_n = kItemCapacity;
  std::int64_t min_weight = INT64_MIN;
  std::int64_t max_weight = INT64_MAX;
};

enum class FormatFault {
  none,
  unreadable,       // a read error
  missing_number,   // a separator or the end where a number must start
  not_an_integer,   // a token with a byte other than '-' and digits
  plus_sign,        // "+5"
  leading_zero,     // "05", "-05"
  negative_zero,    // "-0"
  out_of_range,     // beyond a signed 64-bit integer
  n_out_of_bounds,  // n outside [min_n, max_n]
  weight_out_of_bounds,
  wrong_separator,  // a byte other than the one space or line end due
  too_few_weights,  // the second line ends after `item` weights
  too_many_weights, // a space after the n-th weight
  trailing_data,    // anything after the second line's end
};

struct FormatResult {
  FormatFault fault = FormatFault::none;
  // Where the fault starts, both 1-based.
  std::uint64_t line = 0;
  std::uint64_t column = 0;
  TokenSample token;          // the number or the byte found there
  std::int64_t value = 0;     // a bounds fault: the number
  std::int64_t item = 0;      // the weight's item number, 0 for n
  std::int64_t n = 0;         // the item count, once read
  char expected = '\0';       // wrong_separator: ' ' or '\n'
  bool reference = false;     // a reference file's fault: item 1 or 2 is a total

  bool valid() const { return fault == FormatFault::none; }
};

// Reads the whole input and returns the first way it breaks the layout or
// the bounds, or none.
FormatResult check_input_format(ByteSource& input, const InputBounds& bounds);

// The reference file's layout, held to the same forms: the two totals on
// one line, a single space between them, one line end after them and
// nothing more. Bounds do not apply.
FormatResult check_reference_format(ByteSource& reference);

// Parses a whole text as one canonical signed 64-bit integer, as the
// layout writes numbers; false for anything else.
bool parse_canonical_integer(const char* text, std::int64_t& value);

// One sentence: what is wrong, with the value, its line and column.
void describe_format_fault(const FormatResult& result, const InputBounds& bounds, TextBuffer& out);

}  // namespace checker

#endif  // CHECKER_INPUT_FORMAT_H
