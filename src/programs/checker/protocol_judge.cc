// The checker's own protocol: six positional arguments, the verdict in a
// message file and a score file, exit status 0 whenever a verdict was
// written.

#include <cstdlib>

#include "console.h"
#include "file_check.h"
#include "mode.h"
#include "result_files.h"

namespace checker {
namespace {

constexpr int kJudgeExitJudged = EXIT_SUCCESS;
constexpr int kJudgeExitUsage = 2;
constexpr int kJudgeExitResultFilesFailed = 3;
constexpr int kJudgeExitResultIsDataFile = 4;

constexpr int kJudgeArgumentCount = 6;

int run_judge(const Invocation& invocation, int argc, char** argv);

}  // namespace

extern const Mode kJudgeMode{nullptr, "INPUT OUTPUT REFERENCE UNUSED SCORE_FILE MESSAGE_FILE",
                             run_judge, kJudgeExitUsage, kJudgeExitResultFilesFailed};

namespace {

// Positions 1 to 3 are the data files, 4 is never touched, 5 and 6 are the
// result files; anything after them is ignored.
int run_judge(const Invocation& invocation, int argc, char** argv) {
  const char* program = invocation.program;
  if (argc < kJudgeArgumentCount) {
    print_usage(stderr, invocation, kJudgeMode);
    return kJudgeExitUsage;
  }
  const DataPaths data{InputPath(argv[0]), OutputPath(argv[1]), ReferencePath(argv[2])};
  const ResultPaths result_paths{argv[5], argv[4]};

  // Writing the failure verdict into a data file would destroy the data
  // before it is read, and could even make it the answer that is judged.
  const FileClash clash = find_clash(result_paths, data);
  if (clash.found) {
    report_result_clash(program, clash);
    return kJudgeExitResultIsDataFile;
  }

  // The failure verdict goes to disk before any data file is opened, so a
  // run that ends early for any reason leaves a complete failure verdict.
  ResultFiles results(result_paths);
  if (report_write_failure(program, results.write(kFailureVerdict))) return kJudgeExitResultFilesFailed;

  const CheckOutcome outcome = check_files(data, ReportedFaults::test_data_only);

  WriteResult written;
  if (outcome.verdict == Verdict::accepted) {
    written = results.replace(kSuccessVerdict);
    // Never leave "Right!" beside a score that did not reach the disk.
    if (!written.ok) results.restore_failure();
  } else if (outcome.test_data_at_fault()) {
    // The contestant is told nothing more; a fault of the test data is the
    // judge administrator's to see. The files already hold the failure
    // verdict, which is also what a total mismatch leaves.
    report_test_data_fault(program, outcome, data);
  }
  if (written.ok) written = results.close();
  return report_write_failure(program, written) ? kJudgeExitResultFilesFailed : kJudgeExitJudged;
}

}  // namespace
}  // namespace checker
