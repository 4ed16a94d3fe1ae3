#include "answer_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_dir.h"
#include "validate_memory.h"

namespace checker {
namespace {

std::string clash(const std::string& answer, const std::string& input, const std::string& reference) {
  const char* data = answer_clash(answer.c_str(), input.c_str(), reference.c_str());
  return data == nullptr ? "none" : data;
}

// The same file under another name, by any kind of link, is a clash.
TEST(AnswerFileTest, ClashFoundByIdentity) {
  TempDir dir;
  const std::string input = dir.write("in", "4 1 2 3 4");
  const std::string reference = dir.write("ans", "5 5");
  EXPECT_EQ(clash(input, input, reference), input);
  EXPECT_EQ(clash(reference, input, reference), reference);
  std::filesystem::create_hard_link(input, dir.file("hard"));
  EXPECT_EQ(clash(dir.file("hard"), input, reference), input);
#ifndef _WIN32
  std::filesystem::create_symlink(reference, dir.file("soft"));
  EXPECT_EQ(clash(dir.file("soft"), input, reference), reference);
#endif
  dir.write("other", "2\n1 4\n");
  EXPECT_EQ(clash(dir.file("other"), input, reference), "none");
  EXPECT_EQ(clash(dir.file("new"), input, reference), "none");
}

TEST(AnswerFileTest, WitnessReplacesWhatWasThere) {
  TempDir dir;
  const std::string answer = dir.write("answer", "stale\nlines\nand more\n");
  const AnswerWritten written = write_answer(answer.c_str(), validate_memory("4 1 2 3 4", "5 5"));
  EXPECT_EQ(written.outcome, AnswerWritten::Outcome::written);
  EXPECT_EQ(TempDir::read(answer), "2\n1 4\n");
}

// Without a witness no stale answer survives, and none is made up.
TEST(AnswerFileTest, NoWitnessLeavesNoAnswer) {
  TempDir dir;
  const TestValidation unreachable = validate_memory("4 2 4 6 8", "7 13");
  const std::string answer = dir.write("answer", "2\n1 4\n");
  AnswerWritten written = write_answer(answer.c_str(), unreachable);
  EXPECT_EQ(written.outcome, AnswerWritten::Outcome::emptied);
  EXPECT_EQ(TempDir::read(answer), "");
  written = write_answer(dir.file("absent").c_str(), unreachable);
  EXPECT_EQ(written.outcome, AnswerWritten::Outcome::no_witness);
  EXPECT_FALSE(std::filesystem::exists(dir.file("absent")));
  TextBuffer line;
  describe_answer(written, "absent", line);
  EXPECT_STREQ(line.c_str(), "no witness to write to 'absent': no total was shown reachable");
}

TEST(AnswerFileTest, UnwritableAnswerFails) {
  TempDir dir;
  const TestValidation test = validate_memory("4 1 2 3 4", "5 5");
  for (const std::string& path : {dir.file("missing/answer"), dir.file("")}) {
    const AnswerWritten written = write_answer(path.c_str(), test);
    EXPECT_EQ(written.outcome, AnswerWritten::Outcome::failed) << path;
  }
#ifndef _WIN32
  if (std::filesystem::exists("/dev/full")) {
    const AnswerWritten written = write_answer("/dev/full", test);
    EXPECT_EQ(written.outcome, AnswerWritten::Outcome::failed);
    TextBuffer line;
    describe_answer(written, "/dev/full", line);
    EXPECT_STREQ(line.c_str(), "cannot write answer file '/dev/full': No space left on device");
  }
#endif
}

}  // namespace
}  // namespace checker
