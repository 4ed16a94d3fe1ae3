#ifndef CHECKER_ANSWER_VALIDATOR_H
#define CHECKER_ANSWER_VALIDATOR_H

namespace checker {

// The answer validator of the problem-package tools (BAPCtools, the
// 2023-07 format): `answer_validator TEST.in [options] < TEST.ans`. Runs
// --validate's questions on the test and returns 42 when the answer file
// passes them all, 43 with the findings on standard error otherwise.
int run_answer_validator(int argc, char** argv);

}  // namespace checker

#endif  // CHECKER_ANSWER_VALIDATOR_H
