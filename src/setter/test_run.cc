#include "test_run.h"

#include "os_services.h"
#include "time_limit.h"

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

TimedFileSource::~TimedFileSource() {
  if (is_open(file_)) close_quietly(file_);
}

bool TimedFileSource::open(const char* path, std::uint64_t deadline) {
  file_ = open_without_waiting(path, error_);
  deadline_ = deadline;
  return is_open(file_);
}

bool TimedFileSource::refill() {
  if (!is_open(file_) || out_of_time_) return false;
  const long count = read_within(file_, buffer_, kBufferSize, deadline_, error_);
  if (count == kReadTimedOut) out_of_time_ = true;
  if (count <= 0) {
    if (count < 0) mark_failed();
    return false;
  }
  set_window(buffer_, buffer_ + count);
  return true;
}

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
  if (!input_open) test.input_fault.reason = Reason::file_unopenable;
  if (!reference_open) test.reference_fault.reason = Reason::file_unopenable;
  test.input_fault.system_error = input.error();
  test.reference_fault.system_error = reference.error();
  // A read cut short by the deadline says nothing about the file; a value
  // that was read wrong before it still does.
  const auto mark = [](const TimedFileSource& source, ReadFault& fault) {
    if (source.out_of_time() && fault.present && fault.reason == Reason::file_unreadable) {
      fault.out_of_time = true;
    }
  };
  mark(input, test.input_fault);
  mark(reference, test.reference_fault);
}

}  // namespace checker
