// The output-validator convention of the open problem-package format:
//   checker INPUT ANSWER FEEDBACK_DIR [additional arguments] < OUTPUT
// Exit 42 accepted, 43 rejected; the reason goes to judgemessage.txt in the
// feedback directory. A fault of the test data, or a standard input that
// cannot be read, is a judge error: another exit status, with the reason
// in judgemessage.txt, which every judge shows with a judge error
// (problemtools lists the feedback files; DOMjudge appends the validator's
// standard error to judgemessage.txt, so the reason goes there only once).
// Standard error gets it only when judgemessage.txt cannot be written.

#include "console.h"
#include "explanation.h"
#include "file_check.h"
#include "mode.h"
#include "package_exits.h"
#include "result_files.h"
#include "shown_text.h"

namespace checker {
namespace {

constexpr int kKattisExitJudgeError = 1;

int run_kattis(const Invocation& invocation, int argc, char** argv);

}  // namespace

extern const Mode kKattisMode{"--protocol=kattis",
                              "INPUT ANSWER FEEDBACK_DIR [ignored...] < OUTPUT", run_kattis,
                              kKattisExitJudgeError, kKattisExitJudgeError};

namespace {

// The judge sets up standard input; when it cannot be read (closed, a
// folder, a read error) the contestant is not to blame.
bool standard_input_at_fault(const CheckOutcome& outcome) {
  return outcome.verdict == Verdict::rejected && outcome.file == DataFile::output &&
         outcome.reason == Reason::file_unreadable;
}

int run_kattis(const Invocation& invocation, int argc, char** argv) {
  if (argc < 3) {
    print_usage(stderr, invocation, kKattisMode);
    return kKattisExitJudgeError;
  }
  const DataPaths data{InputPath(argv[0]), OutputPath::standard_input(), ReferencePath(argv[1])};
  const CheckOutcome outcome = check_files(data, ReportedFaults::all);
  const bool input_fault = standard_input_at_fault(outcome);
  const bool judge_error = outcome.test_data_at_fault() || input_fault;

  TextBuffer message;
  if (input_fault) {
    describe_standard_input_fault(outcome, message);
  } else {
    describe_outcome(outcome, data, message);
  }

  // The format promises a trailing separator; one is added if it is missing.
  TextBuffer path;
  path << argv[2];
  const char last = path.size() == 0 ? '/' : path.c_str()[path.size() - 1];
  if (last != '/' && last != '\\') path << '/';
  path << "judgemessage.txt";
  TextBuffer content;
  content << message.c_str() << text_line_end();
  // The verdict is the exit status; the message is for the judges' eyes, so
  // a message that cannot be written is only reported.
  const bool delivered = !report_write_failure(invocation.program,
                                               write_whole_file(path.c_str(), content.c_str()));

  if (judge_error) {
    if (!delivered) {
      TextBuffer line;
      line << ShownPath{invocation.program}
           << (input_fault ? ": judge fault: " : ": test data fault: ") << message.c_str();
      print_line(stderr, line);
    }
    return kKattisExitJudgeError;
  }
  return outcome.verdict == Verdict::accepted ? kPackageAccepted : kPackageRejected;
}

}  // namespace
}  // namespace checker
