#ifndef CHECKER_TESTS_TEMP_DIR_H
#define CHECKER_TESTS_TEMP_DIR_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace checker {

// A fresh folder for one test, removed afterwards. Its name is unique to
// the run, so test runs from two build trees at once never share one.
class TempDir {
 public:
  TempDir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::random_device entropy;
    const std::string base = std::string("checker_test_") + info->test_suite_name() + "_" +
                             info->name() + "_";
    // create_directory reports whether it made the folder, so a name taken
    // by another run is never reused.
    for (;;) {
      path_ = std::filesystem::temp_directory_path() /
              (base + std::to_string(entropy()) + std::to_string(entropy()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }

  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
    return file(name);
  }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace checker

#endif  // CHECKER_TESTS_TEMP_DIR_H
