#include "number_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "case_name.h"
#include "memory_sources.h"

namespace checker {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct TokenCase {
  std::string text;
  ReadStatus status;
  std::int64_t value;  // when status is ok
};

std::ostream& operator<<(std::ostream& out, const TokenCase& c) {
  out << '"';
  for (const char ch : c.text.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7f) {
      out << ch;
    } else {
      out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
    }
  }
  return out << (c.text.size() > 40 ? "...\"" : "\"");
}

class FirstValueTest : public testing::TestWithParam<TokenCase> {};

// Every case is read twice: from one window, and one byte per window, so
// that a token split across refills reads the same.
TEST_P(FirstValueTest, ReadsTheFirstValue) {
  const TokenCase& c = GetParam();
  for (std::size_t chunk : {static_cast<std::size_t>(-1), std::size_t{1}}) {
    MemoryByteSource source(c.text, chunk);
    NumberReader reader(source);
    std::int64_t value = -12345;
    EXPECT_EQ(reader.read(value), c.status) << "chunk " << chunk;
    if (c.status == ReadStatus::ok) {
      EXPECT_EQ(value, c.value) << "chunk " << chunk;
    }
    EXPECT_EQ(reader.position(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, FirstValueTest,
    testing::Values(
        TokenCase{"4", ReadStatus::ok, 4},
        TokenCase{"  \t\r\n\v\f-17 ", ReadStatus::ok, -17},
        TokenCase{"+8\n", ReadStatus::ok, 8},
        TokenCase{"007", ReadStatus::ok, 7},
        TokenCase{"-0", ReadStatus::ok, 0},
        TokenCase{std::string(300000, '0') + "4", ReadStatus::ok, 4},
        TokenCase{"9223372036854775807", ReadStatus::ok, kMax},
        TokenCase{"-9223372036854775808", ReadStatus::ok, kMin},
        TokenCase{"-00009223372036854775808", ReadStatus::ok, kMin},
        TokenCase{"9223372036854775808", ReadStatus::out_of_range, 0},
        TokenCase{"-9223372036854775809", ReadStatus::out_of_range, 0},
        TokenCase{"99999999999999999999", ReadStatus::out_of_range, 0},
        TokenCase{"", ReadStatus::missing, 0},
        TokenCase{" \n\t\r\n", ReadStatus::missing, 0},
        TokenCase{"4abc", ReadStatus::not_a_number, 0},
        TokenCase{"4.0", ReadStatus::not_a_number, 0},
        TokenCase{"0x4", ReadStatus::not_a_number, 0},
        TokenCase{"1e3", ReadStatus::not_a_number, 0},
        TokenCase{"-", ReadStatus::not_a_number, 0},
        TokenCase{"- 4", ReadStatus::not_a_number, 0},
        TokenCase{"--4", ReadStatus::not_a_number, 0},
        TokenCase{"+-4", ReadStatus::not_a_number, 0},
        TokenCase{std::string("4\0", 2), ReadStatus::not_a_number, 0},
        TokenCase{std::string("\0", 1), ReadStatus::not_a_number, 0},
        TokenCase{"\xEF\xBB\xBF" "4", ReadStatus::not_a_number, 0},  // UTF-8 byte order mark
        TokenCase{"\xD9\xA4", ReadStatus::not_a_number, 0},         // Arabic-Indic four
        TokenCase{"4\xC2\xA0", ReadStatus::not_a_number, 0},        // no-break space
        TokenCase{"\x1A", ReadStatus::not_a_number, 0}));           // Ctrl-Z is a byte like any

// Long runs of whitespace or leading zeros are skipped a block at a time
// past their first bytes. Each case is read with windows of many sizes, so
// that runs cross window ends, end exactly at one, or get one byte per
// window; the reader must take the same bytes every time: the run, the
// token and one byte after it, or up to the first bad byte.
struct RunCase {
  const char* name;
  std::string text;
  ReadStatus status;
  std::int64_t value;   // when status is ok
  std::uint64_t taken;  // bytes the reader takes
};

class LongRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(LongRunTest, TakesTheSameBytesWhateverTheWindows) {
  const RunCase& c = GetParam();
  for (std::size_t chunk : {static_cast<std::size_t>(-1), std::size_t{1}, std::size_t{7},
                            std::size_t{64}, std::size_t{100}, std::size_t{128}, std::size_t{4096}}) {
    MemoryByteSource source(c.text, chunk);
    NumberReader reader(source);
    std::int64_t value = -12345;
    ASSERT_EQ(reader.read(value), c.status) << "chunk " << chunk;
    if (c.status == ReadStatus::ok) {
      EXPECT_EQ(value, c.value) << "chunk " << chunk;
    }
    EXPECT_EQ(source.bytes_taken(), c.taken) << "chunk " << chunk;
  }
}

std::string repeat(const std::string& piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LongRunTest,
    testing::Values(
        RunCase{"spaces", std::string(5000, ' ') + "42 rest", ReadStatus::ok, 42, 5003},
        RunCase{"spaces_to_a_window_end", std::string(128, ' ') + "7 x", ReadStatus::ok, 7, 130},
        RunCase{"spaces_to_the_end", std::string(5000, ' '), ReadStatus::missing, 0, 5000},
        RunCase{"whitespace_kinds_mixed", repeat(" \t\n\v\f\r", 700) + "-5\n", ReadStatus::ok, -5,
                4203},
        // Bytes next to whitespace in value, and with the high bit set.
        RunCase{"spaces_then_backspace", std::string(200, ' ') + "\x08 1", ReadStatus::not_a_number, 0,
                201},
        RunCase{"spaces_then_shift_out", std::string(200, ' ') + "\x0e 1",
                ReadStatus::not_a_number, 0, 201},
        RunCase{"spaces_then_unit_separator", std::string(200, ' ') + "\x1f 1",
                ReadStatus::not_a_number, 0, 201},
        RunCase{"spaces_then_high_tab", std::string(200, ' ') + "\x89 1", ReadStatus::not_a_number,
                0, 201},
        RunCase{"spaces_then_high_space", std::string(200, ' ') + "\xa0 1",
                ReadStatus::not_a_number, 0, 201},
        RunCase{"zeros", std::string(5000, '0') + "4 rest", ReadStatus::ok, 4, 5002},
        RunCase{"zeros_to_a_window_end", std::string(128, '0') + " x", ReadStatus::ok, 0, 129},
        RunCase{"zeros_to_the_end", std::string(5000, '0'), ReadStatus::ok, 0, 5000},
        RunCase{"signed_zeros_then_the_lowest",
                std::string(1, '-') + std::string(3000, '0') + "9223372036854775808 ", ReadStatus::ok,
                kMin, 3021},
        RunCase{"zeros_then_too_large", std::string(3000, '0') + "9223372036854775808 ",
                ReadStatus::out_of_range, 0, 3019},
        RunCase{"zeros_then_a_letter", std::string(1000, '0') + "x 1", ReadStatus::not_a_number, 0,
                1001},
        RunCase{"zeros_then_slash", std::string(1000, '0') + "/ 1", ReadStatus::not_a_number, 0,
                1001},
        RunCase{"zeros_then_high_zero", std::string(1000, '0') + "\xb0 1",
                ReadStatus::not_a_number, 0, 1001}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Zeros taken a block at a time still count in the token and its sample.
TEST(NumberReaderTest, KeepsTheStartOfALongRunOfZeros) {
  const std::string text = std::string(1000, '0') + "x";
  MemoryByteSource source(text, 100);
  NumberReader reader(source);
  std::int64_t value = 0;
  ASSERT_EQ(reader.read(value), ReadStatus::not_a_number);
  const TokenSample& token = reader.token();
  EXPECT_EQ(token.length, 1001u);
  EXPECT_EQ(token.kept, TokenSample::kCapacity);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(token.bytes), token.kept),
            std::string(TokenSample::kCapacity, '0'));
  EXPECT_FALSE(token.complete);
}

TEST(NumberReaderTest, ReadsSuccessiveValuesWithPositions) {
  MemoryByteSource source("3\n-1\t+2 \r\n 40");
  NumberReader reader(source);
  std::int64_t value = 0;
  for (std::int64_t expected : {3, -1, 2, 40}) {
    ASSERT_EQ(reader.read(value), ReadStatus::ok);
    EXPECT_EQ(value, expected);
  }
  EXPECT_EQ(reader.position(), 4u);
  EXPECT_EQ(reader.read(value), ReadStatus::missing);
  EXPECT_EQ(reader.position(), 5u);
}

// The reader takes a value's bytes and one byte after it, never more, so
// what follows the needed values is never read.
TEST(NumberReaderTest, TakesOneByteOfLookaheadOnly) {
  MemoryByteSource source("  12 34 garbage", 1);
  NumberReader reader(source);
  std::int64_t value = 0;
  ASSERT_EQ(reader.read(value), ReadStatus::ok);
  EXPECT_EQ(source.bytes_taken(), 5u);
  ASSERT_EQ(reader.read(value), ReadStatus::ok);
  EXPECT_EQ(source.bytes_taken(), 8u);
}

// An endless run of bytes that cannot continue a number ends the read at
// the first of them.
TEST(NumberReaderTest, StopsAtTheFirstBadByte) {
  const std::string zeros(1 << 16, '\0');
  MemoryByteSource source(zeros, 1);
  NumberReader reader(source);
  std::int64_t value = 0;
  EXPECT_EQ(reader.read(value), ReadStatus::not_a_number);
  EXPECT_EQ(source.bytes_taken(), 1u);
  EXPECT_FALSE(reader.token().complete);
}

TEST(NumberReaderTest, KeepsTheStartOfABadToken) {
  MemoryByteSource source("4abc next");
  NumberReader reader(source);
  std::int64_t value = 0;
  ASSERT_EQ(reader.read(value), ReadStatus::not_a_number);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.token().bytes), reader.token().kept),
            "4a");
  EXPECT_FALSE(reader.token().complete);
  EXPECT_EQ(source.bytes_taken(), 2u);
}

}  // namespace
}  // namespace checker
