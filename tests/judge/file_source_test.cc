#include "file_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "number_reader.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace checker {
namespace {

std::string drain(ByteSource& source) {
  std::string bytes;
  for (int byte = source.next(); byte != ByteSource::kEnd; byte = source.next()) {
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

TEST(FileByteSourceTest, ReadsEveryByteAsItIs) {
  TempDir dir;
  std::string bytes = "1 2\r\n3\x1A" "4";
  bytes += std::string(10000, '7');  // more than one read's worth
  bytes += '\0';
  const std::string path = dir.write("data", bytes);
  FileByteSource source;
  ASSERT_TRUE(source.open(path.c_str()));
  EXPECT_EQ(drain(source), bytes);
  EXPECT_FALSE(source.failed());
}

// A long run is read in larger blocks; the values around it, and the many
// short ones after it, read the same as from memory.
TEST(FileByteSourceTest, ReadsValuesAroundALongRun) {
  TempDir dir;
  std::string bytes = "1" + std::string(200000, ' ') + "2 " + std::string(100000, '0') + "3";
  for (int i = 0; i < 40000; ++i) bytes += " 4";
  bytes += "\n5 rest";
  const std::string path = dir.write("data", bytes);
  FileByteSource source;
  ASSERT_TRUE(source.open(path.c_str()));
  NumberReader reader(source);
  std::int64_t value = 0;
  for (std::int64_t expected : {1, 2, 3}) {
    ASSERT_EQ(reader.read(value), ReadStatus::ok);
    EXPECT_EQ(value, expected);
  }
  for (int i = 0; i < 40000; ++i) {
    ASSERT_EQ(reader.read(value), ReadStatus::ok);
    ASSERT_EQ(value, 4);
  }
  ASSERT_EQ(reader.read(value), ReadStatus::ok);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(source.bytes_taken(), bytes.size() - 4);
}

TEST(FileByteSourceTest, MissingFileDoesNotOpen) {
  TempDir dir;
  FileByteSource source;
  EXPECT_FALSE(source.open(dir.file("absent").c_str()));
  EXPECT_EQ(source.next(), ByteSource::kEnd);
}

// A directory may open like a file; either way it yields no bytes and does
// not pass for an empty file.
TEST(FileByteSourceTest, DirectoryIsNotReadable) {
  TempDir dir;
  FileByteSource source;
  if (source.open(dir.file("").c_str())) {
    EXPECT_EQ(source.next(), ByteSource::kEnd);
    EXPECT_TRUE(source.failed());
  }
}

#ifndef _WIN32
// A pipe whose writer stays open still yields the bytes already written,
// so a value followed by its lookahead byte is read without waiting.
TEST(FileByteSourceTest, PipeYieldsWhatIsWritten) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "2 1 4\n", 6), 6);
  FileByteSource source;
  ASSERT_TRUE(source.open(("/dev/fd/" + std::to_string(ends[0])).c_str()));
  std::string first;
  for (int i = 0; i < 6; ++i) first += static_cast<char>(source.next());
  EXPECT_EQ(first, "2 1 4\n");
  close(ends[1]);
  EXPECT_EQ(source.next(), ByteSource::kEnd);
  close(ends[0]);
}

// Standard input inherited as a non-blocking pipe whose writer answers
// later: the reader waits for the bytes instead of taking "no data yet"
// for an error.
TEST(FileByteSourceTest, WaitsOnANonBlockingStandardInput) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK), 0);
  const int saved_input = dup(STDIN_FILENO);
  ASSERT_EQ(dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(write(ends[1], "2\n", 2), 2);
    close(ends[1]);
  });
  std::string bytes;
  {
    FileByteSource source;
    source.use_standard_input();
    bytes = drain(source);
    EXPECT_FALSE(source.failed());
  }
  writer.join();
  dup2(saved_input, STDIN_FILENO);
  close(saved_input);
  close(ends[0]);
  EXPECT_EQ(bytes, "2\n");
}
#endif

TEST(FileDataSourcesTest, OpensEachFileByItsRole) {
  TempDir dir;
  const std::string input = dir.write("in", "I");
  const std::string output = dir.write("out", "O");
  const std::string reference = dir.write("ref", "R");
  FileDataSources sources(DataPaths{InputPath(input.c_str()), OutputPath(output.c_str()),
                                    ReferencePath(reference.c_str())});
  EXPECT_EQ(sources.open(DataFile::input)->next(), 'I');
  EXPECT_EQ(sources.open(DataFile::reference)->next(), 'R');
  EXPECT_EQ(sources.open(DataFile::output)->next(), 'O');

  const std::string absent = dir.file("absent");
  FileDataSources missing(DataPaths{InputPath(absent.c_str()), OutputPath(output.c_str()),
                                    ReferencePath(reference.c_str())});
  EXPECT_EQ(missing.open(DataFile::input), nullptr);
}

}  // namespace
}  // namespace checker
