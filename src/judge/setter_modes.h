#ifndef CHECKER_VALIDATE_MODE_H
#define CHECKER_VALIDATE_MODE_H

#include "mode.h"

namespace checker {

// The modes for problem setters. --validate proves a test's reference
// right before the contest; --solve makes a reference. One Mode object,
// one usage text each, for both executables; their run functions are the
// ones the executable links: `checker` hands the command line over to
// `checker-validate` (validate_launcher.cc), which holds the search engine
// (validate/mode_validate.cc, validate/mode_solve.cc).
extern const Mode kValidateMode;
extern const Mode kSolveMode;

// Exit statuses of --validate. A folder takes the worst of its tests.
inline constexpr int kValidateValid = 0;
inline constexpr int kValidateWarnings = 1;
inline constexpr int kValidateUsage = 2;
inline constexpr int kValidateInvalid = 3;
inline constexpr int kValidateUndecided = 4;
// --validate's own work failed: the answer file or the report could not
// be written, or memory ran out. This says nothing about the test data.
inline constexpr int kValidateFailed = 5;
// The answer file is the input or the reference file: nothing was written.
inline constexpr int kValidateAnswerIsData = 6;

// Receives the arguments after the mode word (argv[0] is the first of
// them) and returns the exit status.
int run_validate(const Invocation& invocation, int argc, char** argv);
int run_solve(const Invocation& invocation, int argc, char** argv);

// Exit statuses of --solve.
inline constexpr int kSolveMostEven = 0;
inline constexpr int kSolveNotJudged = 1;  // sums can leave 64 bits: one split, evenness undefined
inline constexpr int kSolveUsage = 2;
inline constexpr int kSolveInvalid = 3;    // the input cannot make a reference
inline constexpr int kSolveUndecided = 4;  // the best split found, or the input not read, in time
// --solve's own work failed: the --answer file or standard output could
// not be written. This says nothing about the input.
inline constexpr int kSolveFailed = 5;
// The --answer file is the input file: nothing was written.
inline constexpr int kSolveAnswerIsData = 6;

}  // namespace checker

#endif  // CHECKER_VALIDATE_MODE_H
