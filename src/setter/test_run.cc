#include "test_run.h"

#include "time_limit.h"
#include "timed_source.h"

namespace checker {
namespace {

// A file that could not be opened reads as a failed source; the fault is
// then marked as one of opening.
class UnopenedSource final : public ByteSource {
 protected:
  bool refill() override {
    mark_failed();
    return false;
  }
};

}  // namespace

void validate_files(const char* input_path, const char* reference_path, SearchLimits limits,
                    std::uint64_t time_limit, TestValidation& test) {
  ClockDeadline deadline(time_limit);
  const std::uint64_t end = deadline.end();
  limits.deadline = &deadline;
  TimedFileSource input;
  TimedFileSource reference;
  UnopenedSource unopened_input;
  UnopenedSource unopened_reference;
  const bool input_open = input.open(input_path, end);
  const bool reference_open = reference.open(reference_path, end);
  validate_test(input_open ? static_cast<ByteSource&>(input) : unopened_input,
                reference_open ? static_cast<ByteSource&>(reference) : unopened_reference, limits,
                test);
  note_timed_read(input, input_open, test.input_fault);
  note_timed_read(reference, reference_open, test.reference_fault);
}

}  // namespace checker
