#include "result_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <thread>
#endif

namespace checker {
namespace {

std::string line(const char* text) { return text + std::string(text_line_end()); }

std::string described(const WriteResult& result) {
  TextBuffer text;
  describe_write_failure(result, text);
  return text.c_str();
}

bool starts_with(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

class ResultFilesTest : public testing::Test {
 protected:
  TempDir dir;
  const std::string message = dir.write("message", "stale\nlines\nhere\n");
  const std::string score = dir.write("score", "100\n");
  ResultFiles files{ResultPaths{message.c_str(), score.c_str()}};

  void expect_files(const char* message_line, const char* score_line) {
    EXPECT_EQ(TempDir::read(message), line(message_line));
    EXPECT_EQ(TempDir::read(score), line(score_line));
  }
};

// Each step must be on disk as soon as it returns, before the files close.
TEST_F(ResultFilesTest, ReplacesStaleContentWithOneLineEach) {
  ASSERT_TRUE(files.write(kFailureVerdict).ok);
  expect_files("Error!", "0");
  ASSERT_TRUE(files.replace(kSuccessVerdict).ok);
  expect_files("Right!", "10");
  ASSERT_TRUE(files.close().ok);
  expect_files("Right!", "10");
}

TEST_F(ResultFilesTest, ReplacingWithAShorterLineLeavesNoTail) {
  ASSERT_TRUE(files.write(kSuccessVerdict).ok);
  ASSERT_TRUE(files.replace(kFailureVerdict).ok);
  ASSERT_TRUE(files.restore_failure().ok);
  expect_files("Error!", "0");
}

// A judge may name one file for both: it ends holding the score line alone,
// as when each verdict opens and empties the files anew.
TEST(ResultFilesPathTest, OneFileForBothHoldsTheLastLine) {
  TempDir dir;
  const std::string both = dir.write("both", "stale\n");
  ResultFiles files(ResultPaths{both.c_str(), both.c_str()});
  ASSERT_TRUE(files.write(kFailureVerdict).ok);
  EXPECT_EQ(TempDir::read(both), line("0"));
  ASSERT_TRUE(files.replace(kSuccessVerdict).ok);
  ASSERT_TRUE(files.close().ok);
  EXPECT_EQ(TempDir::read(both), line("10"));
}

// When one file cannot be opened, the other still gets the failure verdict,
// so a stale "10" or "Right!" never survives beside the failure.
TEST(ResultFilesFailureTest, TheOtherFileStillGetsTheFailureVerdict) {
  TempDir dir;
  const std::string missing = dir.file("no-such-dir/file");
  const std::string stale = dir.write("stale", "10\n");
  for (const bool message_missing : {true, false}) {
    dir.write("stale", message_missing ? "10\n" : "Right!\n");
    ResultFiles files(message_missing ? ResultPaths{missing.c_str(), stale.c_str()}
                                      : ResultPaths{stale.c_str(), missing.c_str()});
    const WriteResult result = files.write(kFailureVerdict);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(starts_with(described(result), "cannot open result file '" + missing + "': "))
        << described(result);
    EXPECT_EQ(TempDir::read(stale), line(message_missing ? "0" : "Error!"));
  }
}

TEST(ResultFilesClashTest, FindsAResultFileThatIsADataFile) {
  TempDir dir;
  const std::string input = dir.write("input", "1\n7\n");
  const std::string output = dir.write("output", "1\n5\n");
  const std::string reference = dir.write("reference", "0 7\n");
  const std::string message = dir.file("message");
  const DataPaths data{InputPath(input.c_str()), OutputPath(output.c_str()),
                       ReferencePath(reference.c_str())};

  EXPECT_FALSE(find_clash(ResultPaths{message.c_str(), dir.file("score").c_str()}, data).found);
  const FileClash same = find_clash(ResultPaths{message.c_str(), output.c_str()}, data);
  EXPECT_TRUE(same.found);
  EXPECT_EQ(same.data, output.c_str());

  // Another name for the same file is the same file.
  const std::string other_name = dir.file("sub/../output");
  std::filesystem::create_directory(dir.file("sub"));
  EXPECT_TRUE(find_clash(ResultPaths{other_name.c_str(), message.c_str()}, data).found);
#ifndef _WIN32
  const std::string hard_link = dir.file("hard-link");
  const std::string soft_link = dir.file("soft-link");
  std::filesystem::create_hard_link(input, hard_link);
  std::filesystem::create_symlink(reference, soft_link);
  EXPECT_TRUE(find_clash(ResultPaths{message.c_str(), hard_link.c_str()}, data).found);
  EXPECT_TRUE(find_clash(ResultPaths{soft_link.c_str(), message.c_str()}, data).found);
#endif
  // Standard input has no path, and clashes with nothing.
  const DataPaths from_standard_input{InputPath(input.c_str()), OutputPath::standard_input(),
                                      ReferencePath(reference.c_str())};
  EXPECT_FALSE(find_clash(ResultPaths{message.c_str(), message.c_str()}, from_standard_input).found);
}

TEST(WholeFileTest, WritesTheTextAndNothingElse) {
  TempDir dir;
  const std::string path = dir.write("report", "a much longer stale report\n");
  ASSERT_TRUE(write_whole_file(path.c_str(), "ok\n").ok);
  EXPECT_EQ(TempDir::read(path), "ok\n");
  EXPECT_FALSE(write_whole_file(dir.file("no-such-dir/report").c_str(), "ok\n").ok);
}

#ifndef _WIN32
TEST(ResultFilesDeviceTest, DevNullTakesEveryVerdict) {
  ResultFiles files(ResultPaths{"/dev/null", "/dev/null"});
  EXPECT_TRUE(files.write(kFailureVerdict).ok);
  EXPECT_TRUE(files.replace(kSuccessVerdict).ok);
  EXPECT_TRUE(files.close().ok);
}

// A full disk is reported by the write itself.
TEST(ResultFilesDeviceTest, ReportsAFullDevice) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TempDir dir;
  const std::string other = dir.file("other");
  ResultFiles full_message(ResultPaths{"/dev/full", other.c_str()});
  const WriteResult as_message = full_message.write(kFailureVerdict);
  EXPECT_FALSE(as_message.ok);
  EXPECT_TRUE(starts_with(described(as_message), "cannot write result file '/dev/full': "));
  EXPECT_EQ(TempDir::read(other), "0\n");
}

// A pipe is never written: a FIFO that nobody reads fails to open at once
// instead of blocking, and one with a reader is refused, since a later
// verdict could not take the place of the first.
TEST(ResultFilesDeviceTest, RefusesPipesWithoutWaiting) {
  TempDir dir;
  const std::string score = dir.file("score");
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    ResultFiles files(ResultPaths{fifo.c_str(), score.c_str()});
    const WriteResult result = files.write(kFailureVerdict);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(starts_with(described(result), "cannot open result file '" + fifo + "': "));
    EXPECT_EQ(TempDir::read(score), "0\n");
  }
  std::FILE* reader = nullptr;
  std::thread open_reader([&] { reader = std::fopen(fifo.c_str(), "r"); });
  // The reader's open waits for a writer; this one makes it return.
  std::FILE* nudge = nullptr;
  while (nudge == nullptr) nudge = std::fopen(fifo.c_str(), "w");
  open_reader.join();
  ASSERT_NE(reader, nullptr);
  ResultFiles files(ResultPaths{fifo.c_str(), score.c_str()});
  const WriteResult result = files.write(kFailureVerdict);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(described(result),
            "cannot use result file '" + fifo + "': it is a pipe, and a result file must be "
            "rewritten in place");
  std::fclose(nudge);
  char text[16] = {};
  EXPECT_EQ(std::fgets(text, sizeof text, reader), nullptr);  // nothing was written into it
  std::fclose(reader);
}

// A success verdict that cannot be written whole is taken back: with room
// for two bytes, "10" reaches the score file and its line end does not.
TEST(ResultFilesDeviceTest, ASuccessThatFailsHalfWayIsTakenBack) {
  TempDir dir;
  const std::string score = dir.file("score");
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit two_bytes = saved;
  two_bytes.rlim_cur = 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &two_bytes), 0);
  WriteResult replaced;
  {
    ResultFiles files(ResultPaths{"/dev/null", score.c_str()});
    EXPECT_TRUE(files.write(kFailureVerdict).ok);
    replaced = files.replace(kSuccessVerdict);
    EXPECT_TRUE(files.restore_failure().ok);
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);
  EXPECT_FALSE(replaced.ok);
  EXPECT_EQ(TempDir::read(score), "0\n");
}
#endif

}  // namespace
}  // namespace checker
