#include "validate_mode.h"

namespace checker {

extern const Mode kValidateMode{
    "--validate", "[--answer FILE] [--time-limit SECONDS] INPUT REFERENCE | DIR", run_validate,
    kValidateUsage, kValidateFailed};

}  // namespace checker
