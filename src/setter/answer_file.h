#ifndef CHECKER_ANSWER_FILE_H
#define CHECKER_ANSWER_FILE_H

#include "result_files.h"
#include "validation.h"

namespace checker {

// --answer FILE: the first witness, written as a contestant's output.

// The data path that `answer` names too (the same file by device and
// inode, or Windows file id, so links count), or nullptr. Asked before
// anything is written: writing the answer there would replace the data.
const char* answer_clash(const char* answer, const char* input, const char* reference);

struct AnswerWritten {
  enum class Outcome {
    written,     // the witness is in the file
    no_witness,  // no total was shown reachable; no file was there
    emptied,     // no witness, and the file that was there is now empty
    failed,      // `write` says what failed
  } outcome = Outcome::written;
  WriteResult write;
};

// Writes the test's first witness into `answer`. Without one, a file
// already there is emptied, so that no stale answer survives beside a
// test that has none.
AnswerWritten write_answer(const char* answer, const TestValidation& test);

// One line for standard error about what became of the file (nothing
// when the witness was written).
void describe_answer(const AnswerWritten& written, const char* answer, TextBuffer& out);

}  // namespace checker

#endif  // CHECKER_ANSWER_FILE_H
