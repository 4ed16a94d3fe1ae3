#ifndef CHECKER_TESTS_MEMORY_SOURCES_H
#define CHECKER_TESTS_MEMORY_SOURCES_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_source.h"
#include "half_selection.h"

namespace checker {

// Bytes held in memory, handed out in windows of at most `chunk` bytes so
// that tests can make every byte its own window. The bytes must outlive it.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::string_view bytes,
                            std::size_t chunk = static_cast<std::size_t>(-1))
      : bytes_(bytes), chunk_(chunk == 0 ? 1 : chunk) {}

 protected:
  bool refill() override {
    if (offset_ == bytes_.size()) return false;
    std::size_t size = bytes_.size() - offset_;
    if (size > chunk_) size = chunk_;
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes_.data()) + offset_;
    set_window(begin, begin + size);
    offset_ += size;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t chunk_;
  std::size_t offset_ = 0;
};

// The three data files held in memory; a file left empty (std::nullopt)
// cannot be opened. Records the order in which files were opened and how
// many bytes the check took from each.
class MemorySources final : public DataSources {
 public:
  MemorySources(std::optional<std::string> input, std::optional<std::string> reference,
                std::optional<std::string> output, std::size_t chunk = static_cast<std::size_t>(-1))
      : files_{std::move(input), std::move(reference), std::move(output)}, chunk_(chunk) {}

  ByteSource* open(DataFile file) override {
    const int index = static_cast<int>(file);
    opened.push_back(file);
    if (!files_[index]) return nullptr;
    sources_[index].emplace(*files_[index], chunk_);
    last_ = &*sources_[index];
    return last_;
  }

  // The file opened last, where a check that ended inside a token stopped.
  ByteSource* last_opened() { return last_; }

  std::uint64_t bytes_taken(DataFile file) const {
    const auto& source = sources_[static_cast<int>(file)];
    return source ? source->bytes_taken() : 0;
  }

  std::vector<DataFile> opened;

 private:
  std::optional<std::string> files_[3];
  std::optional<MemoryByteSource> sources_[3];
  std::size_t chunk_;
  ByteSource* last_ = nullptr;
};

}  // namespace checker

#endif  // CHECKER_TESTS_MEMORY_SOURCES_H
