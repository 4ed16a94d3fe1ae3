#include "text_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace checker {
namespace {

TEST(TextBufferTest, FormatsTextAndIntegers) {
  TextBuffer text;
  text << "n=" << std::int64_t{-42} << ' ' << std::numeric_limits<std::int64_t>::min() << ' '
       << std::numeric_limits<std::uint64_t>::max() << ' ' << std::int64_t{0};
  EXPECT_STREQ(text.c_str(), "n=-42 -9223372036854775808 18446744073709551615 0");
}

TEST(TextBufferTest, CutsWhatDoesNotFitAndSaysSo) {
  TextBuffer text;
  const std::string long_path(TextBuffer::kCapacity + 100, 'p');
  text << "path " << long_path.c_str() << " end";
  const std::string shown = text.c_str();
  EXPECT_EQ(shown.size(), TextBuffer::kCapacity);
  EXPECT_EQ(shown.substr(0, 6), "path p");
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
}

}  // namespace
}  // namespace checker
