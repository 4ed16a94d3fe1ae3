#ifndef CHECKER_RESULT_FILES_H
#define CHECKER_RESULT_FILES_H

#include "data_paths.h"
#include "platform.h"
#include "text_buffer.h"

namespace checker {

// A message with its score, as the judging system reads them.
struct VerdictText {
  const char* message;
  int score;
};

inline constexpr VerdictText kFailureVerdict{"Error!", 0};
inline constexpr VerdictText kSuccessVerdict{"Right!", 10};

// The two result files named on the command line (UTF-8 paths).
struct ResultPaths {
  const char* message;
  const char* score;
};

// What became of a write; when !ok, what failed, on which file, and why.
struct WriteResult {
  bool ok = true;
  const char* action = nullptr;  // "open", "write", "use" or "close"
  const char* path = nullptr;
  SystemError error = 0;          // the system's error, or 0 when...
  const char* problem = nullptr;  // ...the checker's own reason says why
};

// "cannot open result file 'PATH': REASON"
void describe_write_failure(const WriteResult& result, TextBuffer& out);

// Writes `text` as the whole content of a report file that a protocol
// writes once, at the end (judgemessage.txt, a checker-library result
// file): created or emptied, written, closed. `text` holds its own line
// ends.
WriteResult write_whole_file(const char* path, const char* text);

// A result file that is also one of the data files: writing the failure
// verdict first would destroy the data before it is read.
struct FileClash {
  bool found = false;
  const char* result = nullptr;
  const char* data = nullptr;
};
FileClash find_clash(const ResultPaths& results, const DataPaths& data);

// The message file and the score file. Each holds exactly one line once
// written. Regular files stay open after the first verdict, so that a
// later one overwrites them in place: no second open and no second
// truncation, which would cost a judge more than the whole check. A pipe
// cannot be rewritten, so it is refused; a device such as the null device
// takes each verdict as it comes.
class ResultFiles {
 public:
  explicit ResultFiles(const ResultPaths& paths);
  ResultFiles(const ResultFiles&) = delete;
  ResultFiles& operator=(const ResultFiles&) = delete;
  ~ResultFiles();

  // Empties both files and writes the verdict; the bytes are with the
  // operating system when it returns. A file that fails does not stop the
  // other: each one that can be written gets the verdict. Returns the
  // first failure.
  WriteResult write(const VerdictText& verdict);

  // Puts another verdict in place of the one written: the message file,
  // then the score file, stopping at the first that fails, so that a score
  // never goes out beside a message that did not.
  WriteResult replace(const VerdictText& verdict);

  // Puts the failure verdict back into every file that can take it, after
  // a replace() that failed half-way.
  WriteResult restore_failure();

  // Closes both files; a close can be the first to report a lost write.
  WriteResult close();

 private:
  struct File {
    const char* path;
    SystemFile handle = kNoFile;
    FileKind kind = FileKind::regular;
  };

  WriteResult put(File& file, const char* line, bool in_place);

  File message_;
  File score_;
};

}  // namespace checker

#endif  // CHECKER_RESULT_FILES_H
