#ifndef CHECKER_ANSWER_VALIDATOR_H
#define CHECKER_ANSWER_VALIDATOR_H

#include "validation_report.h"

namespace checker {

// The answer validator of the problem-package tools (BAPCtools, the
// 2023-07 format): `answer_validator TEST.in [options] < TEST.ans`. Runs
// --validate's questions on the test and returns 42 when the answer file
// passes them all, 43 with the findings on standard error otherwise.
int run_answer_validator(int argc, char** argv);

// The exit status for a test of that verdict: only a valid test passes
// (42); a warning or an undecided question fails it (43), so that nothing
// is let through unseen.
int answer_validator_status(TestVerdict verdict);

}  // namespace checker

#endif  // CHECKER_ANSWER_VALIDATOR_H
