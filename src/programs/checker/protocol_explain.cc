// --explain: the same check, told to a person. Writes no file.

#include <cstdlib>

#include "console.h"
#include "explanation.h"
#include "file_check.h"
#include "mode.h"

namespace checker {
namespace {

// The exit status carries the verdict, for scripts.
constexpr int kExplainExitAccepted = EXIT_SUCCESS;
constexpr int kExplainExitNotAccepted = 1;
constexpr int kExplainExitUnreadable = 2;
constexpr int kExplainExitUsage = 2;

int run_explain(const Invocation& invocation, int argc, char** argv);

}  // namespace

// What cannot be printed is no explanation: the same status as a file that
// cannot be read.
extern const Mode kExplainMode{"--explain", "INPUT OUTPUT REFERENCE", run_explain,
                               kExplainExitUsage, kExplainExitUnreadable};

namespace {

int run_explain(const Invocation& invocation, int argc, char** argv) {
  if (argc != 3) {
    print_usage(stderr, invocation, kExplainMode);
    return kExplainExitUsage;
  }
  const DataPaths data{InputPath(argv[0]), OutputPath(argv[1]), ReferencePath(argv[2])};
  const CheckOutcome outcome = check_files(data, ReportedFaults::all);
  TextBuffer text;
  explain(outcome, data, text);
  std::fputs(text.c_str(), stdout);
  if (outcome.verdict == Verdict::accepted) return kExplainExitAccepted;
  if (outcome.reason == Reason::file_unopenable || outcome.reason == Reason::file_unreadable) {
    return kExplainExitUnreadable;
  }
  return kExplainExitNotAccepted;
}

}  // namespace
}  // namespace checker
