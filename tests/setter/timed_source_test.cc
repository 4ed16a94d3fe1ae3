#include "timed_source.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "clock_units.h"
#include "os_services.h"
#include "temp_dir.h"
#include "validation_report.h"

namespace checker {
namespace {

#ifndef _WIN32

// A pipe whose writer this test holds: it ends only when closed.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe(ends), 0); }
  ~Pipe() {
    close(ends[0]);
    if (ends[1] >= 0) close(ends[1]);
  }
  void send(const std::string& bytes) {
    EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void end() {
    close(ends[1]);
    ends[1] = -1;
  }
  std::string path() const { return "/dev/fd/" + std::to_string(ends[0]); }
};

std::string read_all(ByteSource& source) {
  std::string bytes;
  for (int byte = source.next(); byte != ByteSource::kEnd; byte = source.next()) {
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

// The bytes that came are handed out; then the deadline ends the reading,
// which says so and is never the end of the data.
TEST(TimedSourceTest, DeadlineEndsReadingAndSaysSo) {
  Pipe pipe;
  pipe.send("5 5");
  TimedFileSource source;
  const std::uint64_t start = monotonic_nanoseconds();
  ASSERT_TRUE(source.open(pipe.path().c_str(), start + 50 * kMillisecond));
  EXPECT_EQ(read_all(source), "5 5");
  EXPECT_GE(monotonic_nanoseconds() - start, 50 * kMillisecond);
  EXPECT_TRUE(source.out_of_time());
  EXPECT_TRUE(source.failed());
}

TEST(TimedSourceTest, ClosedPipeEndsInTime) {
  Pipe pipe;
  pipe.send("5 5\n");
  pipe.end();
  TimedFileSource source;
  ASSERT_TRUE(source.open(pipe.path().c_str(), monotonic_nanoseconds() + 1000 * kMillisecond));
  EXPECT_EQ(read_all(source), "5 5\n");
  EXPECT_FALSE(source.out_of_time());
  EXPECT_FALSE(source.failed());
}

// Whatever stood after the values when time ran out is unknown: the file
// is named as not read to its end, and the test is undecided, never valid.
TEST(TimedSourceTest, TimeOutAfterTheValuesIsNoEnd) {
  TempDir dir;
  for (const bool input_endless : {false, true}) {
    Pipe pipe;
    pipe.send(input_endless ? "2 1 1     " : "1 1     ");
    const std::string file = dir.write(input_endless ? "ans" : "in", input_endless ? "1 1\n" : "2 1 1\n");
    const std::string& input = input_endless ? pipe.path() : file;
    const std::string& reference = input_endless ? file : pipe.path();
    const std::uint64_t deadline = monotonic_nanoseconds() + 50 * kMillisecond;
    TimedFileSource input_source;
    TimedFileSource reference_source;
    ASSERT_TRUE(input_source.open(input.c_str(), deadline));
    ASSERT_TRUE(reference_source.open(reference.c_str(), deadline));
    TestValidation test;
    validate_test(input_source, reference_source, SearchLimits{}, test);
    note_timed_read(input_source, true, test.input_fault);
    note_timed_read(reference_source, true, test.reference_fault);
    EXPECT_EQ(test.input_fault.out_of_time, input_endless);
    if (!input_endless) {
      EXPECT_TRUE(test.reference_fault.out_of_time);
    }
    EXPECT_EQ(verdict_of(test), TestVerdict::undecided);
    TextBuffer report;
    describe_validation(test, input.c_str(), reference.c_str(), report);
    EXPECT_NE(std::string(report.c_str())
                  .find(std::string("before the ") + (input_endless ? "input" : "reference")),
              std::string::npos)
        << report.c_str();
  }
}
#endif

}  // namespace
}  // namespace checker
