#ifndef CHECKER_MODE_VALIDATE_H
#define CHECKER_MODE_VALIDATE_H

#include "mode.h"

namespace checker {

// --validate [--answer FILE] [--time-limit SECONDS] INPUT REFERENCE
// --validate [--time-limit SECONDS] DIR
// Proves a test's reference right before the contest: reads the input
// and the reference as the check does, finds a witness for each total or
// proves it unreachable, and judges whether the reference's split is the
// most even one. Receives the arguments after the mode word (argv[0] is
// the first of them) and returns the exit status.
int run_validate(const Invocation& invocation, int argc, char** argv);

}  // namespace checker

#endif  // CHECKER_MODE_VALIDATE_H
