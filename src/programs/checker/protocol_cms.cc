// The checker convention of the contest management system:
//   checker INPUT ANSWER OUTPUT [ignored...]
// (the reference before the contestant's output; its batch-and-output task
// type adds a word after the three files). The outcome, 1.0 or 0.0,
// goes to standard output; to standard error the message for the
// contestant, then, for a wrong answer, the reason on an ADMIN_MESSAGE
// line, which CMS shows to administrators only. A fault of the test data
// exits non-zero instead, so that it is never a verdict on the contestant.

#include <cstdio>

#include "console.h"
#include "explanation.h"
#include "file_check.h"
#include "mode.h"

namespace checker {
namespace {

constexpr int kCmsExitScored = 0;
constexpr int kCmsExitJudgeError = 1;
constexpr int kCmsExitUsage = 2;

int run_cms(const Invocation& invocation, int argc, char** argv);

}  // namespace

extern const Mode kCmsMode{"--protocol=cms", "INPUT ANSWER OUTPUT [ignored...]", run_cms,
                           kCmsExitUsage, kCmsExitJudgeError};

namespace {

// CMS refuses a message that holds control characters or the code points
// U+007F to U+00BF (cms/grading/steps/trusted.py, _sanitize_message), and
// then fails the evaluation: every byte outside printable ASCII is shown
// as \xNN.
void append_admin_text(TextBuffer& out, const char* text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (; *text != '\0'; ++text) {
    const auto byte = static_cast<unsigned char>(*text);
    if (byte >= 0x20 && byte < 0x7f) {
      out << *text;
    } else {
      out << "\\x" << kHex[byte >> 4] << kHex[byte & 0xf];
    }
  }
}

int run_cms(const Invocation& invocation, int argc, char** argv) {
  if (argc < 3) {
    print_usage(stderr, invocation, kCmsMode);
    return kCmsExitUsage;
  }
  const DataPaths data{InputPath(argv[0]), OutputPath(argv[2]), ReferencePath(argv[1])};
  const CheckOutcome outcome = check_files(data, ReportedFaults::all);

  if (outcome.test_data_at_fault()) {
    report_test_data_fault(invocation.program, outcome, data);
    return kCmsExitJudgeError;
  }
  // The outcome first, and all of it: a message that says success beside
  // an outcome that did not arrive would be a false verdict.
  const bool accepted = outcome.verdict == Verdict::accepted;
  std::fputs(accepted ? "1.0\n" : "0.0\n", stdout);
  // (main reports the failure, as it does for every mode.)
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) return kCmsExitJudgeError;
  // The contestant sees the standard messages only, as in the checker's
  // own protocol; the reason is the administrators'.
  TextBuffer message;
  if (accepted) {
    message << "translate:success";
  } else {
    TextBuffer reason;
    describe_outcome(outcome, data, reason);
    message << "translate:wrong\nADMIN_MESSAGE: ";
    append_admin_text(message, reason.c_str());
  }
  return print_line(stderr, message) ? kCmsExitScored : kCmsExitJudgeError;
}

}  // namespace
}  // namespace checker
