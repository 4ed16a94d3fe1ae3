#include "shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "memory_sources.h"

namespace checker {
namespace {

// The token as a report shows it, after the reader failed on it and the
// rest of it was read.
std::string shown_token(const std::string& file) {
  MemoryByteSource source(file, 1);
  NumberReader reader(source);
  std::int64_t value = 0;
  EXPECT_NE(reader.read(value), ReadStatus::ok);
  TokenSample token = reader.token();
  read_rest_of_token(source, token);
  TextBuffer text;
  text << token;
  return text.c_str();
}

struct ShownTokenCase {
  const char* name;
  std::string file;
  std::string shown;
};

class ShownTokenTest : public testing::TestWithParam<ShownTokenCase> {};

TEST_P(ShownTokenTest, ShowsTheTokenWholeUpToTheSampleThenItsLength) {
  EXPECT_EQ(shown_token(GetParam().file), GetParam().shown);
}

const std::string k48(48, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lengths, ShownTokenTest,
    testing::Values(ShownTokenCase{"OneByte", "x 5", "`x`"},
                    ShownTokenCase{"TwoBytes", "4a\n", "`4a`"},
                    ShownTokenCase{"GluedToANumber", "4abc next", "`4abc`"},
                    ShownTokenCase{"SignAlone", "- 4", "`-`"},
                    ShownTokenCase{"AtTheSampleSize", k48, "`" + k48 + "`"},
                    ShownTokenCase{"OnePastTheSample", k48 + "y", "`" + k48 + "`... (49 bytes)"},
                    ShownTokenCase{"Unprintable", std::string("\x01\xff`\\", 4), "`\\x01\\xff\\x60\\x5c`"},
                    ShownTokenCase{"OutOfRange", "99999999999999999999 1", "`99999999999999999999`"}),
    [](const testing::TestParamInfo<ShownTokenCase>& info) { return std::string(info.param.name); });

TEST(ShownTokenTest, AnEndlessTokenIsReadOnlyUpToTheLimit) {
  const std::string endless(kTokenLengthLimit + 1000, 'x');
  MemoryByteSource source(endless);
  NumberReader reader(source);
  std::int64_t value = 0;
  ASSERT_EQ(reader.read(value), ReadStatus::not_a_number);
  TokenSample token = reader.token();
  read_rest_of_token(source, token);
  EXPECT_EQ(source.bytes_taken(), kTokenLengthLimit);
  TextBuffer text;
  text << token;
  EXPECT_EQ(std::string(text.c_str()),
            "`" + k48 + "`... (more than " + std::to_string(kTokenLengthLimit) + " bytes)");
}

// A token that ended with the read takes nothing more: the next value is
// not part of it.
TEST(ShownTokenTest, ACompleteTokenReadsNothingMore) {
  MemoryByteSource source("- 12");
  NumberReader reader(source);
  std::int64_t value = 0;
  ASSERT_EQ(reader.read(value), ReadStatus::not_a_number);
  TokenSample token = reader.token();
  const std::uint64_t taken = source.bytes_taken();
  read_rest_of_token(source, token);
  EXPECT_EQ(source.bytes_taken(), taken);
}

struct PathCase {
  const char* name;
  std::string path;
  std::string shown;
};

class ShownPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ShownPathTest, EscapesWhatCouldControlATerminalOrBreakMarkup) {
  TextBuffer text;
  text << ShownPath{GetParam().path.c_str()};
  EXPECT_EQ(std::string(text.c_str()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShownPathTest,
    testing::Values(
        PathCase{"Plain", "/judge/run 1/out.txt", "/judge/run 1/out.txt"},
        PathCase{"WellFormedUtf8", "r\xc3\xa9" "f\xc3\xa9rence \xe7\xad\x94\xe6\xa1\x88 \xf0\x9f\x99\x82",
                 "r\xc3\xa9" "f\xc3\xa9rence \xe7\xad\x94\xe6\xa1\x88 \xf0\x9f\x99\x82"},
        PathCase{"TerminalEscape", "out\x1b[2J", "out\\x1b[2J"},
        PathCase{"LineEndAndDelete", "a\nb\x7f", "a\\x0ab\\x7f"},
        PathCase{"C1Control", "a\xc2\x9b" "1m", "a\\xc2\\x9b1m"},
        PathCase{"LoneContinuationByte", "a\x80z", "a\\x80z"},
        PathCase{"TruncatedSequence", "a\xe7\xad", "a\\xe7\\xad"},
        PathCase{"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
        PathCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        PathCase{"AboveUnicode", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace checker
