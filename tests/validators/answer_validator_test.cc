#include "answer_validator.h"

#include <gtest/gtest.h>

#include "package_exits.h"

namespace checker {
namespace {

// Only a valid test passes: a warning, an undecided question or a fault
// fails it, so that the judges' tools never let one through unseen.
TEST(AnswerValidatorTest, OnlyAValidTestPasses) {
  EXPECT_EQ(answer_validator_status(TestVerdict::valid), kPackageAccepted);
  for (const TestVerdict verdict :
       {TestVerdict::warnings, TestVerdict::undecided, TestVerdict::invalid}) {
    EXPECT_EQ(answer_validator_status(verdict), kPackageRejected);
  }
}

}  // namespace
}  // namespace checker
