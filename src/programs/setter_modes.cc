#include "setter_modes.h"

namespace checker {

// --validate takes one test, or a folder without --answer: two forms, each
// on a usage line of its own.
extern const Mode kValidateMode{
    "--validate",
    "[--answer FILE] [--time-limit SECONDS] INPUT REFERENCE\n[--time-limit SECONDS] DIR",
    run_validate, kValidateUsage, kValidateFailed};
extern const Mode kSolveMode{"--solve", "[--answer FILE] [--time-limit SECONDS] INPUT", run_solve,
                             kSolveUsage, kSolveFailed};

}  // namespace checker
