#include "explanation.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "memory_sources.h"
#include "platform.h"
#include "shown_text.h"

namespace checker {
namespace {

const DataPaths kPaths{InputPath("in.txt"), OutputPath("out.txt"), ReferencePath("ref.txt")};

std::string explained(const CheckOutcome& outcome, const DataPaths& paths) {
  TextBuffer text;
  explain(outcome, paths, text);
  return text.c_str();
}

struct ExplanationCase {
  const char* name;
  std::string input, reference, output;
  std::string first_line;
  std::string sentence;
};

class ExplanationTest : public testing::TestWithParam<ExplanationCase> {};

TEST_P(ExplanationTest, SaysWhy) {
  const ExplanationCase& c = GetParam();
  MemorySources sources(c.input, c.reference, c.output);
  CheckOutcome outcome = check_half_selection(sources);
  if (sources.last_opened() != nullptr) read_rest_of_token(*sources.last_opened(), outcome.token);
  const std::string text = explained(outcome, kPaths);
  EXPECT_EQ(text, c.first_line + "\n" + c.sentence + "\n");
}

const std::string kLongToken = "abc12345678901234567890123456789012345678901234567890";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplanationTest,
    testing::Values(
        ExplanationCase{"Accepted", "4 1 2 3 4", "5 5", "2 1 4", "accepted",
                        "The selected weights add up to 5, which equals the first reference total."},
        ExplanationCase{"AcceptedSecond", "4 1 2 3 4", "9 3", "2 1 2", "accepted",
                        "The selected weights add up to 3, which equals the second reference total."},
        ExplanationCase{"Mismatch", "4 1 2 3 4", "5 5", "2 1 2", "total mismatch",
                        "The selected weights add up to 3; the reference totals are 5 and 5."},
        ExplanationCase{"Repeated", "4 1 2 3 4", "5 5", "2 3 3", "rejected: the contestant's output is at fault",
                        "Item 3, the 3rd value of the contestant's output, is named twice."},
        ExplanationCase{"OutOfRange", "4 1 2 3 4", "5 5", "2 1 5", "rejected: the contestant's output is at fault",
                        "Item number 5, the 3rd value of the contestant's output, is outside 1 to 4."},
        ExplanationCase{"EvenSize", "4 1 2 3 4", "5 5", "3 1 2 3", "rejected: the contestant's output is at fault",
                        "The selection size 3, the 1st value of the contestant's output, is not 2 for 4 items."},
        ExplanationCase{"OddSize", "5 1 2 3 4 5", "5 5", "1 1", "rejected: the contestant's output is at fault",
                        "The selection size 1, the 1st value of the contestant's output, is neither 2 nor 3 for 5 items."},
        ExplanationCase{"NotANumber", "4 1 2 3 4", "5 5", "2 1 4abc", "rejected: the contestant's output is at fault",
                        "The token `4abc`, the 3rd value of the contestant's output 'out.txt' (item number 2 of the "
                        "selection), is not a number."},
        ExplanationCase{"EscapedBytes", "0", "0 0", std::string("\xEF\xBB\xBF" "0\0", 5),
                        "rejected: the contestant's output is at fault",
                        "The token `\\xef\\xbb\\xbf0\\x00`, the 1st value of the contestant's output 'out.txt' "
                        "(the selection size), is not a number."},
        ExplanationCase{"LongToken", "0", "0 0", kLongToken, "rejected: the contestant's output is at fault",
                        "The token `" + kLongToken.substr(0, 48) + "`... (53 bytes), the 1st value of the "
                        "contestant's output 'out.txt' (the selection size), is not a number."},
        ExplanationCase{"TooBig", "2 1 99999999999999999999", "0 0", "1 1", "rejected: the test data is at fault, not the contestant",
                        "The token `99999999999999999999`, the 3rd value of the input file 'in.txt' (the weight of "
                        "item 2), is outside the signed 64-bit range."},
        ExplanationCase{"MissingTotal", "0", "5", "0", "rejected: the test data is at fault, not the contestant",
                        "The reference file 'ref.txt' ends before its 2nd value, the second reference total."},
        ExplanationCase{"Capacity", "105", "0 0", "0", "rejected: the test data is at fault, not the contestant",
                        "The input's 105 items (the 1st value of the input file 'in.txt') exceed the capacity of 104."}),
    [](const testing::TestParamInfo<ExplanationCase>& info) { return std::string(info.param.name); });

TEST(ExplanationTest, NamesAFileThatCannotBeOpened) {
  MemorySources sources("0", std::nullopt, "0");
  const std::string text = explained(check_half_selection(sources), kPaths);
  EXPECT_EQ(text, "rejected: the test data is at fault, not the contestant\n"
                  "The reference file 'ref.txt' cannot be opened.\n");
}

// The system's reason, where the opener knew it. Code 2 is "file not found"
// on both POSIX (ENOENT) and Windows (ERROR_FILE_NOT_FOUND).
TEST(ExplanationTest, SaysWhyAFileCannotBeOpenedOrRead) {
  TextBuffer reason;
  append_error_text(2, reason);
  MemorySources sources("0", std::nullopt, "0");
  CheckOutcome outcome = check_half_selection(sources);
  outcome.system_error = 2;
  EXPECT_EQ(explained(outcome, kPaths),
            std::string("rejected: the test data is at fault, not the contestant\n"
                        "The reference file 'ref.txt' cannot be opened: ") +
                reason.c_str() + ".\n");
  outcome.reason = Reason::file_unreadable;
  TextBuffer judge_fault;
  describe_standard_input_fault(outcome, judge_fault);
  EXPECT_EQ(std::string(judge_fault.c_str()),
            std::string("The standard input that the judge passed, which should hold the contestant's "
                        "output, cannot be read: ") +
                reason.c_str() + ".");
}

}  // namespace
}  // namespace checker
