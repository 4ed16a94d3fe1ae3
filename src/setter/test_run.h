#ifndef CHECKER_TEST_RUN_H
#define CHECKER_TEST_RUN_H

#include <cstdint>

#include "byte_source.h"
#include "partition_problem.h"
#include "platform.h"
#include "validation.h"

namespace checker {

// A data file read straight from the operating system, in binary mode,
// that stops at a deadline: a pipe that keeps sending, or never sends,
// cannot hold a test past its time limit. Only validation reads through
// it; judging keeps its own reader.
class TimedFileSource final : public ByteSource {
 public:
  TimedFileSource() = default;
  ~TimedFileSource();

  // Opens `path` without waiting for a FIFO's writer; reading ends, as if
  // by a read error, once monotonic_nanoseconds() reaches `deadline`.
  bool open(const char* path, std::uint64_t deadline);

  // True when the deadline ended the reading.
  bool out_of_time() const { return out_of_time_; }

  // The system's reason why the file could not be opened or read; 0 when
  // not known.
  SystemError error() const { return error_; }

 protected:
  bool refill() override;

 private:
  static constexpr unsigned kBufferSize = 16384;
  SystemFile file_ = kNoFile;
  std::uint64_t deadline_ = 0;
  bool out_of_time_ = false;
  SystemError error_ = 0;
  unsigned char buffer_[kBufferSize];
};

// Validates the test whose files are at these paths. The time limit
// covers the whole test, the reading of its files included; the searches
// run within `limits` otherwise.
void validate_files(const char* input_path, const char* reference_path, SearchLimits limits,
                    std::uint64_t time_limit, TestValidation& test);

}  // namespace checker

#endif  // CHECKER_TEST_RUN_H
