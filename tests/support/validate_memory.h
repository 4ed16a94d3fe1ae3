#ifndef CHECKER_TESTS_VALIDATE_MEMORY_H
#define CHECKER_TESTS_VALIDATE_MEMORY_H

#include <string>

#include "memory_sources.h"
#include "validation.h"

namespace checker {

// One test validated from its input and reference held in memory.
inline TestValidation validate_memory(const std::string& input, const std::string& reference,
                                      const SearchLimits& limits = SearchLimits{}) {
  MemoryByteSource input_source(input);
  MemoryByteSource reference_source(reference);
  TestValidation test;
  validate_test(input_source, reference_source, limits, test);
  return test;
}

}  // namespace checker

#endif  // CHECKER_TESTS_VALIDATE_MEMORY_H
