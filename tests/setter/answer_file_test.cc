#include "answer_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace checker {
namespace {

// What a claim of `answer` beside these data files found: "ready",
// "failed", or the data path it named.
std::string claim(const std::string& answer, const std::string& input, const std::string& reference) {
  AnswerFile file;
  switch (file.claim(answer.c_str(), {input.c_str(), reference.c_str()})) {
    case AnswerFile::Claim::ready: return "ready";
    case AnswerFile::Claim::is_data: return file.clash();
    case AnswerFile::Claim::failed: return "failed";
  }
  return "?";
}

// The same file under another name, by any kind of link, is refused, and
// left as it was.
TEST(AnswerFileTest, DataFilesAreRefusedByIdentity) {
  TempDir dir;
  const std::string input = dir.write("in", "4 1 2 3 4");
  const std::string reference = dir.write("ans", "5 5");
  EXPECT_EQ(claim(input, input, reference), input);
  EXPECT_EQ(claim(reference, input, reference), reference);
  std::filesystem::create_hard_link(input, dir.file("hard"));
  EXPECT_EQ(claim(dir.file("hard"), input, reference), input);
#ifndef _WIN32
  std::filesystem::create_symlink(reference, dir.file("soft"));
  EXPECT_EQ(claim(dir.file("soft"), input, reference), reference);
#endif
  // The same path, even before the file exists.
  EXPECT_EQ(claim(dir.file("none"), dir.file("none"), reference), dir.file("none"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
  EXPECT_EQ(TempDir::read(input), "4 1 2 3 4");
  EXPECT_EQ(TempDir::read(reference), "5 5");
  dir.write("other", "2\n1 4\n");
  EXPECT_EQ(claim(dir.file("other"), input, reference), "ready");
  EXPECT_EQ(claim(dir.file("new"), input, reference), "ready");
}

// A stale answer is gone as soon as the file is claimed, so that no early
// end leaves it; what is finished replaces it whole.
TEST(AnswerFileTest, ClaimEmptiesFinishWritesWhole) {
  TempDir dir;
  const std::string path = dir.write("answer", "stale\nlines\nand more\n");
  AnswerFile answer;
  ASSERT_EQ(answer.claim(path.c_str(), {dir.file("in").c_str()}), AnswerFile::Claim::ready);
  EXPECT_EQ(TempDir::read(path), "");
  EXPECT_TRUE(answer.finish("2\n1 4\n").ok);
  EXPECT_EQ(TempDir::read(path), "2\n1 4\n");
}

TEST(AnswerFileTest, UnwritableAnswerFails) {
  TempDir dir;
  for (const std::string& path : {dir.file("missing/answer"), dir.file("")}) {
    AnswerFile answer;
    EXPECT_EQ(answer.claim(path.c_str(), {"in"}), AnswerFile::Claim::failed) << path;
    EXPECT_FALSE(answer.finish("1\n1\n").ok) << path;
  }
#ifndef _WIN32
  if (std::filesystem::exists("/dev/full")) {
    AnswerFile answer;
    ASSERT_EQ(answer.claim("/dev/full", {"in"}), AnswerFile::Claim::ready);
    const WriteResult written = answer.finish("2\n1 4\n");
    EXPECT_FALSE(written.ok);
    TextBuffer line;
    describe_answer_failure(written, "/dev/full", line);
    EXPECT_STREQ(line.c_str(), "cannot write answer file '/dev/full': No space left on device");
  }
#endif
}

}  // namespace
}  // namespace checker
