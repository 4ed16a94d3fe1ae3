// The problem-package tools' answer validator: `answer_validator TEST.in
// [options] < TEST.ans`, exit 42 when the answer file is proved right, 43
// otherwise.

#include "answer_validator.h"
#include "platform.h"

int main(int argc, char** argv) {
  checker::secure_standard_streams();
  return checker::run_answer_validator(argc - 1, argv + 1);
}
