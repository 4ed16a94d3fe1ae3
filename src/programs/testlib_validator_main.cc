// The input validator as checker-library validators behave (Polygon):
// `validator [--testset NAME] [--group NAME] [options] < INPUT`, exit 0 for a
// valid input, 3 with a "FAIL" line for an invalid one.

#include "input_validator.h"
#include "platform.h"

int main(int argc, char** argv) {
  checker::secure_standard_streams();
  return checker::run_input_validator(argc - 1, argv + 1, checker::ValidatorConvention::testlib);
}
