#include "result_files.h"

#include <cstdint>
#include <cstring>

#include "shown_text.h"

namespace checker {
namespace {

WriteResult write_failure(const char* action, const char* path, SystemError error,
                          const char* problem = nullptr) {
  WriteResult result;
  result.ok = false;
  result.action = action;
  result.path = path;
  result.error = error;
  result.problem = problem;
  return result;
}

// One line of a result file, in a small array: verdict lines are a few
// bytes, and they are written at every start, where the stack pages of a
// full TextBuffer would be touched for nothing. Text past the capacity is
// dropped, which no verdict comes near.
class ResultLine {
 public:
  ResultLine() { text_[0] = '\0'; }

  ResultLine& operator<<(const char* text) {
    while (*text != '\0' && size_ < kCapacity) text_[size_++] = *text++;
    text_[size_] = '\0';
    return *this;
  }

  ResultLine& operator<<(int value) {
    char digits[12];
    int count = 0;
    auto magnitude = static_cast<unsigned>(value);
    if (value < 0) {
      *this << "-";
      magnitude = 0u - magnitude;
    }
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0 && size_ < kCapacity) text_[size_++] = digits[--count];
    text_[size_] = '\0';
    return *this;
  }

  const char* c_str() const { return text_; }
  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kCapacity = 31;
  char text_[kCapacity + 1];
  std::size_t size_ = 0;
};

// The first failure of two, or success.
WriteResult first_failure(const WriteResult& first, const WriteResult& second) {
  return first.ok ? second : first;
}

}  // namespace

void describe_write_failure(const WriteResult& result, TextBuffer& out) {
  out << "cannot " << result.action << " result file '" << ShownPath{result.path} << "': ";
  if (result.problem != nullptr) {
    out << result.problem;
  } else {
    append_error_text(result.error, out);
  }
}

WriteResult write_whole_file(const char* path, const char* text) {
  const OpenedFile opened = open_for_writing(path);
  if (!is_open(opened.file)) return write_failure("open", path, opened.error);
  const SystemError written = write_all(opened.file, opened.kind, text, std::strlen(text));
  const SystemError closed = close_file(opened.file);
  if (written != 0) return write_failure("write", path, written);
  if (closed != 0) return write_failure("close", path, closed);
  return WriteResult{};
}

FileClash find_clash(const ResultPaths& results, const DataPaths& data) {
  const char* const result_paths[] = {results.message, results.score};
  const char* const data_paths[] = {data.input.value, data.output.value, data.reference.value};
  FileClash clash;
  // Each path is looked up once, and the data files only when a result
  // file already exists: every system call here is paid at every start.
  FileIdentity data_files[3];
  bool data_identified = false;
  for (const char* result : result_paths) {
    const FileIdentity result_file = identify(result);
    if (!result_file.known) continue;
    if (!data_identified) {
      for (int i = 0; i < 3; ++i) {
        if (data_paths[i] != nullptr) data_files[i] = identify(data_paths[i]);
      }
      data_identified = true;
    }
    for (int i = 0; i < 3; ++i) {
      if (same_file(result_file, data_files[i])) {
        clash.found = true;
        clash.result = result;
        clash.data = data_paths[i];
        return clash;
      }
    }
  }
  return clash;
}

ResultFiles::ResultFiles(const ResultPaths& paths) {
  message_.path = paths.message;
  score_.path = paths.score;
}

ResultFiles::~ResultFiles() { close(); }

WriteResult ResultFiles::write(const VerdictText& verdict) {
  ResultLine score;
  score << verdict.score;
  const WriteResult message_written = put(message_, verdict.message, false);
  return first_failure(message_written, put(score_, score.c_str(), false));
}

WriteResult ResultFiles::replace(const VerdictText& verdict) {
  ResultLine score;
  score << verdict.score;
  const WriteResult message_written = put(message_, verdict.message, true);
  if (!message_written.ok) return message_written;
  return put(score_, score.c_str(), true);
}

WriteResult ResultFiles::restore_failure() {
  ResultLine score;
  score << kFailureVerdict.score;
  const WriteResult message_written = put(message_, kFailureVerdict.message, true);
  return first_failure(message_written, put(score_, score.c_str(), true));
}

WriteResult ResultFiles::put(File& file, const char* line, bool in_place) {
  ResultLine text;
  text << line << text_line_end();
  if (!in_place) {
    if (is_open(file.handle)) close_file(file.handle);
    const OpenedFile opened = open_for_writing(file.path);
    if (!is_open(opened.file)) return write_failure("open", file.path, opened.error);
    if (opened.kind == FileKind::pipe) {
      // What goes into a pipe cannot be taken back, so a later verdict
      // would arrive as a second line; and a reader that stops reading
      // could block the run. A judge must name files.
      close_file(opened.file);
      return write_failure("use", file.path, 0,
                           "it is a pipe, and a result file must be rewritten in place");
    }
    file.handle = opened.file;
    file.kind = opened.kind;
  }
  if (!is_open(file.handle)) return write_failure("write", file.path, 0, "it is not open");
  const SystemError error = write_all(file.handle, file.kind, text.c_str(), text.size());
  if (error != 0) return write_failure("write", file.path, error);
  if (in_place && file.kind == FileKind::regular) {
    // Cut whatever follows the new line: a longer old line, or another
    // line written when both paths name the same file.
    const SystemError cut = cut_to(file.handle, text.size());
    if (cut != 0) return write_failure("write", file.path, cut);
  }
  return WriteResult{};
}

WriteResult ResultFiles::close() {
  WriteResult result;
  File* const files[] = {&message_, &score_};
  for (File* file : files) {
    if (!is_open(file->handle)) continue;
    const SystemError error = close_file(file->handle);
    if (error != 0 && result.ok) result = write_failure("close", file->path, error);
    file->handle = kNoFile;
  }
  return result;
}

}  // namespace checker
