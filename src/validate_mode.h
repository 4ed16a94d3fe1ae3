#ifndef CHECKER_VALIDATE_MODE_H
#define CHECKER_VALIDATE_MODE_H

#include "mode.h"

namespace checker {

// --validate, for problem setters: proves a test's reference right before
// the contest. One Mode object, one usage text, for both executables; its
// run function is the one the executable links: `checker` hands the
// command line over to `checker-validate` (validate_launcher.cc), which
// validates (validate/mode_validate.cc).
extern const Mode kValidateMode;

// Exit statuses of --validate. A folder takes the worst of its tests.
constexpr int kValidateValid = 0;
constexpr int kValidateWarnings = 1;
constexpr int kValidateUsage = 2;
constexpr int kValidateInvalid = 3;
constexpr int kValidateUndecided = 4;
// --validate's own work failed: the answer file or the report could not
// be written, or memory ran out. This says nothing about the test data.
constexpr int kValidateFailed = 5;
// The answer file is the input or the reference file: nothing was written.
constexpr int kValidateAnswerIsData = 6;

// Receives the arguments after the mode word (argv[0] is the first of
// them) and returns the exit status.
int run_validate(const Invocation& invocation, int argc, char** argv);

}  // namespace checker

#endif  // CHECKER_VALIDATE_MODE_H
