#include "file_source.h"

namespace checker {

FileByteSource::~FileByteSource() { close(); }

bool FileByteSource::open(const char* path) {
  close();
  error_ = 0;
  file_ = open_for_reading(path, error_);
  return is_open(file_);
}

void FileByteSource::use_standard_input() {
  close();
  error_ = 0;
  file_ = standard_input();
  attached_ = true;
}

void FileByteSource::close() {
  if (is_open(file_) && !attached_) close_quietly(file_);
  file_ = kNoFile;
  attached_ = false;
}

bool FileByteSource::refill() {
  // Standard input may have arrived missing: that is a read error too.
  if (!is_open(file_) && !attached_) return false;
  unsigned char* buffer = buffer_;
  std::size_t size = kBufferSize;
  // A long run is read in larger blocks, for fewer system calls. Without
  // memory for them, the small blocks do.
  if (in_long_run()) {
    const bool have_large = long_run_buffer_.size() != 0 ||
                            long_run_buffer_.allocate_uninitialized(kLongRunBufferSize);
    if (have_large) {
      buffer = long_run_buffer_.data();
      size = kLongRunBufferSize;
    }
  }
  const long count = read_some(file_, buffer, size, error_);
  if (count <= 0) {
    // A directory opens like a file on some systems and fails here.
    if (count < 0) mark_failed();
    return false;
  }
  set_window(buffer, buffer + count);
  return true;
}

ByteSource* FileDataSources::open(DataFile file) {
  // Only one file is open at a time, as the check reads them in turn:
  // emplace closes the one before.
  current_.emplace();
  switch (file) {
    case DataFile::input:
      return current_->open(paths_.input.value) ? &*current_ : nullptr;
    case DataFile::reference:
      return current_->open(paths_.reference.value) ? &*current_ : nullptr;
    case DataFile::output:
      if (paths_.output.is_standard_input()) {
        current_->use_standard_input();
        return &*current_;
      }
      return current_->open(paths_.output.value) ? &*current_ : nullptr;
  }
  return nullptr;
}

}  // namespace checker
