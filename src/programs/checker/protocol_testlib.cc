// The convention of the widely used checker library:
//   checker INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]
// Exit 0 accepted, 1 wrong answer, 2 presentation error (output not well
// formed), 3 judge failure (test data at fault, or the checker misused);
// built for ejudge, 0, 5, 4 and 6. A one-line comment goes to standard
// error; where RESULT_FILE is given it receives the same line, or with
// -appes the XML result element. Built for ejudge, it takes no result file:
// arguments after the answer file are never written, as in the library.

#include <cstring>

#include "console.h"
#include "explanation.h"
#include "file_check.h"
#include "mode.h"
#include "result_files.h"

namespace checker {
namespace {

struct TestlibVerdict {
  int exit_status;
  const char* comment;  // starts the comment line
  const char* outcome;  // the XML result's outcome attribute
};

int run_testlib(const Invocation& invocation, int argc, char** argv);
bool is_testlib_option(const char* argument);

// ejudge builds the checkers it is given with EJUDGE defined and reads its
// own exit statuses; checker-library checkers built that way answer with
// those, and so does this one. The library built that way also takes no
// result file: ejudge passes the test's .inf file after the answer file
// (use_info), or two folders (use_tgz), none of them to be written.
#ifdef EJUDGE
constexpr int kTestlibExitWrongAnswer = 5;
constexpr int kTestlibExitPresentationError = 4;
constexpr int kTestlibExitFail = 6;
constexpr bool kTestlibResultFile = false;
#else
constexpr int kTestlibExitWrongAnswer = 1;
constexpr int kTestlibExitPresentationError = 2;
constexpr int kTestlibExitFail = 3;
constexpr bool kTestlibResultFile = true;
#endif

}  // namespace

extern const Mode kTestlibMode{"--protocol=testlib",
                               kTestlibResultFile ? "INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]"
                                                  : "INPUT OUTPUT ANSWER [ignored...]",
                               run_testlib, kTestlibExitFail, kTestlibExitFail,
                               is_testlib_option};

namespace {

constexpr TestlibVerdict kOk{0, "ok", "accepted"};
constexpr TestlibVerdict kWrongAnswer{kTestlibExitWrongAnswer, "wrong answer", "wrong-answer"};
constexpr TestlibVerdict kPresentationError{kTestlibExitPresentationError, "wrong output format",
                                            "presentation-error"};
constexpr TestlibVerdict kFail{kTestlibExitFail, "FAIL", "fail"};

TestlibVerdict classify(const CheckOutcome& outcome) {
  if (outcome.verdict == Verdict::accepted) return kOk;
  if (outcome.test_data_at_fault()) return kFail;
  if (outcome.output_malformed()) return kPresentationError;
  return kWrongAnswer;
}

// Text inside an XML element: markup characters as entities, control
// characters as '.'.
void append_xml_text(TextBuffer& out, const char* text) {
  for (; *text != '\0'; ++text) {
    switch (*text) {
      case '&': out << "&amp;"; break;
      case '<': out << "&lt;"; break;
      case '>': out << "&gt;"; break;
      case '"': out << "&quot;"; break;
      default:
        out << (static_cast<unsigned char>(*text) < 0x20 ? '.' : *text);
        break;
    }
  }
}

// Delivers the verdict: the comment on standard error and, where asked, in
// the result file. A result file that cannot be written is a failure of the
// checker.
int deliver(const TestlibVerdict& verdict, const TextBuffer& reason, const char* result_path,
            bool appes) {
  TextBuffer comment;
  comment << verdict.comment << ' ' << reason.c_str();
  print_line(stderr, comment);
  if (result_path == nullptr) return verdict.exit_status;

  TextBuffer content;
  if (appes) {
    content << "<?xml version=\"1.0\" encoding=\"utf-8\"?><result outcome = \"" << verdict.outcome
            << "\">";
    append_xml_text(content, comment.c_str());
    content << "</result>" << text_line_end();
  } else {
    content << comment.c_str() << text_line_end();
  }
  const WriteResult written = write_whole_file(result_path, content.c_str());
  if (written.ok) return verdict.exit_status;
  TextBuffer failure;
  failure << kFail.comment << ' ';
  describe_write_failure(written, failure);
  print_line(stderr, failure);
  return kFail.exit_status;
}

// The arguments that name files, once the checker library's --testset NAME
// and --group NAME (which it takes anywhere, and which a judge may pass)
// are dropped: the check does not depend on them.
struct TestlibArguments {
  static constexpr int kMax = 5;
  // Built for ejudge, whatever follows the three files is left alone.
  static constexpr int kTaken = kTestlibResultFile ? kMax : 3;
  const char* files[kMax] = {};
  int count = 0;
  bool valid = true;
};

TestlibArguments testlib_arguments(int argc, char** argv) {
  TestlibArguments arguments;
  for (int i = 0; i < argc; ++i) {
    if (is_testlib_option(argv[i])) {
      if (i + 1 == argc) arguments.valid = false;
      ++i;
    } else if (arguments.count == TestlibArguments::kTaken) {
      if (kTestlibResultFile) arguments.valid = false;
    } else {
      arguments.files[arguments.count++] = argv[i];
    }
  }
  return arguments;
}

bool is_testlib_option(const char* argument) {
  return std::strcmp(argument, "--testset") == 0 || std::strcmp(argument, "--group") == 0;
}

int run_testlib(const Invocation& invocation, int argc, char** argv) {
  const TestlibArguments arguments = testlib_arguments(argc, argv);
  const int count = arguments.count;
  const char* const* files = arguments.files;
  const bool appes = count == 5 && (std::strcmp(files[4], "-appes") == 0 ||
                                    std::strcmp(files[4], "-APPES") == 0);
  if (!arguments.valid || count < 3 || (count == 5 && !appes)) {
    // A misused checker is a judge failure, never a verdict on the contestant.
    TextBuffer reason;
    reason << "usage: ";
    append_usage(reason, invocation, kTestlibMode);
    return deliver(kFail, reason, nullptr, false);
  }
  const DataPaths data{InputPath(files[0]), OutputPath(files[1]), ReferencePath(files[2])};
  const CheckOutcome outcome = check_files(data, ReportedFaults::all);
  TextBuffer reason;
  describe_outcome(outcome, data, reason);
  return deliver(classify(outcome), reason, count >= 4 ? files[3] : nullptr, appes);
}

}  // namespace
}  // namespace checker
