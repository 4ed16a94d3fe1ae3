/*
 * Tests the strict layout checks for input and reference files. An input holds n on the first line
 * and exactly n weights on the second, separated by single spaces and ended by one newline, each
 * weight a canonical 64-bit integer within the bounds given. check_input_format reports the first
 * fault, with its line and column, and describe_format_fault must mention the line in its text.
 * check_reference_format applies the same rules to a line of two totals and reports which total
 * failed. parse_canonical_integer is checked on its own.
 */
#include "input_format.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "memory_sources.h"

namespace checker {
namespace {

// One layout case: line and column are 1-based and give where the first fault was found, left at 0
// when there is none; the bounds default to InputBounds{}, under which 104 items pass and 0 or 105
// fail.
struct FormatCase {
  const char* name;
  std::string input;
  FormatFault fault;
  std::uint64_t line = 0, column = 0;
  InputBounds bounds = InputBounds{};
};

// Bounds for the setter-limit cases, where n or the weights are held tighter than the format
// allows.
InputBounds bounds(std::int64_t min_n, std::int64_t max_n, std::int64_t min_weight,
                   std::int64_t max_weight) {
  InputBounds result;
  result.min_n = min_n;
  result.max_n = max_n;
  result.min_weight = min_weight;
  result.max_weight = max_weight;
  return result;
}

class InputFormatTest : public testing::TestWithParam<FormatCase> {};

// Every byte its own window too, so that a fault is found wherever the
// reads split the file.
TEST_P(InputFormatTest, FindsTheFirstFault) {
  const FormatCase& c = GetParam();
  // A chunk of 1 makes every byte its own window, while 4096 reads the whole file at once, so a
  // fault must be found the same way wherever the reads split a number or a separator.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{4096}}) {
    MemoryByteSource source(c.input, chunk);
    const FormatResult result = check_input_format(source, c.bounds);
    EXPECT_EQ(result.fault, c.fault) << "chunk " << chunk;
    if (c.fault != FormatFault::none) {
      EXPECT_EQ(result.line, c.line);
      EXPECT_EQ(result.column, c.column);
      TextBuffer reason;
      describe_format_fault(result, c.bounds, reason);
      EXPECT_NE(std::string(reason.c_str()).find("line "), std::string::npos) << reason.c_str();
    }
  }
}

// 104 items, 1 to 104 on one line, fill the default capacity exactly, while 105 is refused.
const std::string k104 = [] {
  std::string text = "104\n";
  for (int i = 1; i <= 104; ++i) text += std::to_string(i) + (i < 104 ? " " : "\n");
  return text;
}();

// What verifyproblem does to a valid test to see whether a validator
// notices, and the other ways a file leaves the layout.
INSTANTIATE_TEST_SUITE_P(
    Layout, InputFormatTest,
    testing::Values(
        FormatCase{"worked_example", "4\n1 2 3 4\n", FormatFault::none},
        FormatCase{"one_item", "1\n-7\n", FormatFault::none},
        FormatCase{"capacity", k104, FormatFault::none},
        FormatCase{"extremes", "2\n-9223372036854775808 9223372036854775807\n", FormatFault::none},
        FormatCase{"zero_weight", "2\n0 -1\n", FormatFault::none},
        FormatCase{"space_added_after_space", "4\n1  2 3 4\n", FormatFault::missing_number, 2, 3},
        FormatCase{"space_added_at_line_end", "4 \n1 2 3 4\n", FormatFault::wrong_separator, 1, 2},
        FormatCase{"space_after_last_weight", "4\n1 2 3 4 \n", FormatFault::too_many_weights, 2, 8},
        FormatCase{"space_at_start", " 4\n1 2 3 4\n", FormatFault::missing_number, 1, 1},
        FormatCase{"newline_added", "4\n\n1 2 3 4\n", FormatFault::missing_number, 2, 1},
        FormatCase{"newline_added_at_end", "4\n1 2 3 4\n\n", FormatFault::trailing_data, 3, 1},
        FormatCase{"space_added_at_end", "4\n1 2 3 4\n ", FormatFault::trailing_data, 3, 1},
        FormatCase{"leading_zeros", "4\n1 2 0000000003 4\n", FormatFault::leading_zero, 2, 5},
        FormatCase{"leading_zero_in_n", "04\n1 2 3 4\n", FormatFault::leading_zero, 1, 1},
        FormatCase{"leading_zero_negative", "2\n-01 2\n", FormatFault::leading_zero, 2, 1},
        FormatCase{"trailing_junk", "4\n1 2 3 4\nabc", FormatFault::trailing_data, 3, 1},
        FormatCase{"n_105", "105\n", FormatFault::n_out_of_bounds, 1, 1},
        FormatCase{"n_0", "0\n\n", FormatFault::n_out_of_bounds, 1, 1},
        FormatCase{"n_negative", "-1\n", FormatFault::n_out_of_bounds, 1, 1},
        FormatCase{"negative_zero", "2\n1 -0\n", FormatFault::negative_zero, 2, 3},
        FormatCase{"plus_sign", "2\n+5 1\n", FormatFault::plus_sign, 2, 1},
        FormatCase{"not_a_number", "2\n1 x\n", FormatFault::not_an_integer, 2, 3},
        FormatCase{"glued", "2\n1 2x\n", FormatFault::not_an_integer, 2, 3},
        FormatCase{"lone_minus", "2\n- 1\n", FormatFault::not_an_integer, 2, 1},
        FormatCase{"real_number", "2\n1.0 2\n", FormatFault::not_an_integer, 2, 1},
        FormatCase{"above_64_bits", "1\n9223372036854775808\n", FormatFault::out_of_range, 2, 1},
        FormatCase{"below_64_bits", "1\n-9223372036854775809\n", FormatFault::out_of_range, 2, 1},
        FormatCase{"very_long_number", "1\n" + std::string(60, '7') + "\n",
                   FormatFault::out_of_range, 2, 1},
        FormatCase{"too_few", "4\n1 2 3\n", FormatFault::too_few_weights, 2, 6},
        FormatCase{"too_many", "4\n1 2 3 4 5\n", FormatFault::too_many_weights, 2, 8},
        FormatCase{"weights_on_two_lines", "4\n1 2\n3 4\n", FormatFault::too_few_weights, 2, 4},
        FormatCase{"windows_line_end", "4\r\n1 2 3 4\r\n", FormatFault::wrong_separator, 1, 2},
        FormatCase{"tab", "2\n1\t2\n", FormatFault::wrong_separator, 2, 2},
        FormatCase{"no_final_newline", "4\n1 2 3 4", FormatFault::wrong_separator, 2, 8},
        FormatCase{"empty", "", FormatFault::missing_number, 1, 1},
        FormatCase{"nul_byte", std::string("1\n\0\n", 4), FormatFault::not_an_integer, 2, 1},
        FormatCase{"setter_max_n", "3\n1 2 3\n", FormatFault::n_out_of_bounds, 1, 1,
                   bounds(1, 2, INT64_MIN, INT64_MAX)},
        FormatCase{"setter_min_n", "1\n1\n", FormatFault::n_out_of_bounds, 1, 1,
                   bounds(2, 104, INT64_MIN, INT64_MAX)},
        FormatCase{"setter_max_weight", "3\n1 20 3\n", FormatFault::weight_out_of_bounds, 2, 3,
                   bounds(1, 104, 1, 10)},
        FormatCase{"setter_min_weight", "3\n1 2 0\n", FormatFault::weight_out_of_bounds, 2, 5,
                   bounds(1, 104, 1, 10)},
        FormatCase{"setter_bounds_met", "3\n1 10 3\n", FormatFault::none, 0, 0,
                   bounds(3, 3, 1, 10)}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The changes BAPCtools makes to a valid answer file to see whether the
// answer validator notices.
TEST(InputFormatTest, ReferenceLayout) {
  // total is the 1-based total a fault belongs to, and 0 for a clean file; "5\n5\n" fails at total
  // 1, since a newline stands where the space was due.
  const struct {
    std::string text;
    FormatFault fault;
    std::int64_t total;
  } cases[] = {
      {"5 5\n", FormatFault::none, 0},
      {"-9223372036854775808 0\n", FormatFault::none, 0},
      {"5 5\n\n", FormatFault::trailing_data, 0},
      {"5 5 \n", FormatFault::wrong_separator, 2},
      {"5 5", FormatFault::wrong_separator, 2},
      {"5 5\r\n", FormatFault::wrong_separator, 2},
      {" 5 5\n", FormatFault::missing_number, 1},
      {"05 5\n", FormatFault::leading_zero, 1},
      {"+5 5\n", FormatFault::plus_sign, 1},
      {"5\n5\n", FormatFault::wrong_separator, 1},
      {"5 5 42\n", FormatFault::wrong_separator, 2},
      {"5\n", FormatFault::wrong_separator, 1},
      {"5 -0\n", FormatFault::negative_zero, 2},
  };
  for (const auto& c : cases) {
    MemoryByteSource source(c.text);
    const FormatResult result = check_reference_format(source);
    EXPECT_EQ(result.fault, c.fault) << c.text;
    // Trailing data lies after both totals, so it belongs to neither, and its item and text go
    // unchecked.
    if (c.fault != FormatFault::none && c.fault != FormatFault::trailing_data) {
      EXPECT_EQ(result.item, c.total) << c.text;
      TextBuffer reason;
      describe_format_fault(result, InputBounds{}, reason);
      // The fault's text must name which total is at fault.
      EXPECT_NE(std::string(reason.c_str()).find(c.total == 1 ? "first total" : "second total"),
                std::string::npos)
          << reason.c_str();
    }
  }
}

// Canonical means no plus sign, no leading zero, no "-0" and no surrounding space, across the
// whole int64 range and no further.
TEST(InputFormatTest, CanonicalIntegersOnly) {
  const struct {
    const char* text;
    bool ok;
    std::int64_t value;
  } cases[] = {
      {"0", true, 0},     {"-5", true, -5},        {"104", true, 104},
      {"-0", false, 0},   {"+5", false, 0},        {"05", false, 0},
      {"", false, 0},     {"-", false, 0},         {"5 ", false, 0},
      {"9223372036854775807", true, INT64_MAX},   {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775808", false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t value = 0;
    EXPECT_EQ(parse_canonical_integer(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace checker
