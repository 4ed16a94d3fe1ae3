#include "validate_mode.h"

namespace checker {

extern const Mode kValidateMode{
    "--validate",
    "checker --validate [--answer FILE] [--time-limit SECONDS] INPUT REFERENCE\n"
    "       checker --validate [--time-limit SECONDS] DIR",
    run_validate};

}  // namespace checker
