#ifndef CHECKER_TEST_RUN_H
#define CHECKER_TEST_RUN_H

#include <cstdint>

#include "partition_problem.h"
#include "validation.h"

namespace checker {

// Validates the test whose files are at these paths. The time limit
// covers the whole test, the reading of its files included; the searches
// run within `limits` otherwise.
void validate_files(const char* input_path, const char* reference_path, SearchLimits limits,
                    std::uint64_t time_limit, TestValidation& test);

}  // namespace checker

#endif  // CHECKER_TEST_RUN_H
