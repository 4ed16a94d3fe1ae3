#ifndef CHECKER_FILE_SOURCE_H
#define CHECKER_FILE_SOURCE_H

#include <optional>

#include "byte_source.h"
#include "data_paths.h"
#include "half_selection.h"
#include "heap_array.h"
#include "platform.h"

namespace checker {

// Bytes of a file, or of the process's standard input, read straight from
// the operating system in binary mode. Binary mode keeps a file's meaning
// the same on every platform: a carriage return is whitespace anyway, and
// a text-mode read on Windows would end the data at a stray Ctrl-Z byte.
//
// A read returns whatever the file has ready, so a pipe whose writer stays
// open still yields the bytes already written.
class FileByteSource final : public ByteSource {
 public:
  FileByteSource() = default;
  ~FileByteSource();

  // Opens `path` (UTF-8) for reading, closing whatever was open before.
  // Returns false when the file cannot be opened.
  bool open(const char* path);

  // Reads the process's standard input, which it does not close.
  void use_standard_input();

  void close();

  // The system's reason why the file could not be opened or read; 0 when
  // it was not asked, or is not known.
  SystemError error() const { return error_; }

 protected:
  bool refill() override;

 private:
  static constexpr unsigned kBufferSize = 4096;
  // While a long run of whitespace or zeros is skipped: as large as the
  // blocks a plain scan of a file reads, so that such a run costs about
  // what reading the file costs.
  static constexpr unsigned kLongRunBufferSize = 65536;

  SystemFile file_ = kNoFile;
  bool attached_ = false;  // reading standard input, which is not ours to close
  SystemError error_ = 0;
  unsigned char buffer_[kBufferSize];
  HeapArray<unsigned char> long_run_buffer_;  // allocated at the first long run only
};

// The three data files of a check, opened from their paths one at a time.
class FileDataSources final : public DataSources {
 public:
  explicit FileDataSources(const DataPaths& paths) : paths_(paths) {}

  ByteSource* open(DataFile file) override;

  // The file opened last: where a check that ended inside a token stopped.
  ByteSource* last_opened() { return current_ ? &*current_ : nullptr; }

  // The system's reason why the file opened last could not be opened or
  // read; 0 when not known.
  SystemError last_error() const { return current_ ? current_->error() : 0; }

 private:
  DataPaths paths_;
  std::optional<FileByteSource> current_;
};

}  // namespace checker

#endif  // CHECKER_FILE_SOURCE_H
