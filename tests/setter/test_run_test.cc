#include "test_run.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "clock_units.h"
#include "os_services.h"
#include "temp_dir.h"
#include "validation_report.h"

namespace checker {
namespace {

TEST(TestRunTest, FilesAreValidated) {
  TempDir dir;
  TestValidation test;
  validate_files(dir.write("in", "4 1 2 3 4").c_str(), dir.write("ans", "5 5").c_str(), SearchLimits{},
                 1000 * kMillisecond, test);
  EXPECT_EQ(verdict_of(test), TestVerdict::valid);
  TestValidation missing;
  validate_files(dir.file("none").c_str(), dir.file("ans").c_str(), SearchLimits{}, 1000 * kMillisecond,
                 missing);
  EXPECT_EQ(missing.input_fault.reason, Reason::file_unopenable);
  EXPECT_FALSE(missing.input_fault.out_of_time);
}

#ifndef _WIN32
// A FIFO that nobody writes, and a pipe that sends a little and stays
// open: the time limit ends the reading, and the test is undecided, not
// invalid.
TEST(TestRunTest, ReadingEndsAtTheTimeLimit) {
  TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "4 1 2 ", 6), 6);
  const std::string open_pipe = "/dev/fd/" + std::to_string(ends[0]);
  const std::string reference = dir.write("ans", "5 5");
  for (const std::string& input : {fifo, open_pipe}) {
    TestValidation test;
    const std::uint64_t start = monotonic_nanoseconds();
    validate_files(input.c_str(), reference.c_str(), SearchLimits{}, 200 * kMillisecond, test);
    EXPECT_GE(monotonic_nanoseconds() - start, 200 * kMillisecond) << input;
    EXPECT_TRUE(test.input_fault.out_of_time) << input;
    EXPECT_EQ(verdict_of(test), TestVerdict::undecided) << input;
  }
  close(ends[0]);
  close(ends[1]);
}
#endif

}  // namespace
}  // namespace checker
