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

// Receives the arguments after the mode word (argv[0] is the first of
// them) and returns the exit status.
int run_validate(int argc, char** argv);

}  // namespace checker

#endif  // CHECKER_VALIDATE_MODE_H
