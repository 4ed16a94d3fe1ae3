#include "setter_modes.h"

namespace checker {

extern const Mode kValidateMode{
    "--validate", "[--answer FILE] [--time-limit SECONDS] INPUT REFERENCE | DIR", run_validate,
    kValidateUsage, kValidateFailed};
extern const Mode kSolveMode{"--solve", "[--answer FILE] [--time-limit SECONDS] INPUT", run_solve,
                             kSolveUsage, kSolveFailed};

}  // namespace checker
