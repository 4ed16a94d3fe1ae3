#include "test_discovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "temp_dir.h"

namespace checker {
namespace {

struct Entry {
  std::string path;
  PathKind kind = PathKind::file;
};

// A test as a line: "NAME: INPUT + REFERENCE" or "NAME: PROBLEM SUBJECT".
std::vector<std::string> paired(const std::vector<Entry>& listing) {
  TextPool pool;
  GrowingList<FoundEntry> entries;
  for (const Entry& entry : listing) {
    EXPECT_TRUE(entries.push(FoundEntry{pool.add(entry.path.c_str()), entry.kind}));
  }
  GrowingList<TestCase> tests;
  EXPECT_TRUE(pair_tests(pool, entries, tests));
  order_tests(pool, tests);
  std::vector<std::string> lines;
  for (const TestCase& test : tests) {
    std::string line = std::string(pool.at(test.name)) + ": ";
    if (test.problem == TestProblem::none) {
      line += std::string(pool.at(test.input)) + " + " + pool.at(test.reference);
      if (test.shared_name) line += " (shared)";
    } else {
      TextBuffer problem;
      describe_problem(test, pool, 0, problem);
      line += problem.c_str();
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(PairTestsTest, BothLayoutsInNaturalOrder) {
  EXPECT_EQ(paired({{"d/10.in"}, {"d/10.ans"}, {"d/2.in"}, {"d/2.ans"}, {"p/tests/1"},
                    {"p/tests/1.a"}, {"p/tests/notes.txt"}}),
            (std::vector<std::string>{"d/2: d/2.in + d/2.ans", "d/10: d/10.in + d/10.ans",
                                      "p/tests/1: p/tests/1 + p/tests/1.a"}));
}

TEST(PairTestsTest, SameNameInBothLayoutsIsToldApart) {
  EXPECT_EQ(paired({{"x"}, {"x.a"}, {"x.in"}, {"x.ans"}}),
            (std::vector<std::string>{"x: x.in + x.ans (shared)", "x: x + x.a (shared)"}));
}

// Every half of a pair that is there is a row, with its problem.
TEST(PairTestsTest, BrokenTestsAreRows) {
  EXPECT_EQ(paired({{"a.in"},
                    {"b.ans"},
                    {"c.a"},
                    {"d.in", PathKind::folder},
                    {"d.ans"},
                    {"e.in", PathKind::other},
                    {"e.ans"},
                    {"f.in"},
                    {"f.ans", PathKind::dangling},
                    {"readme"}}),
            (std::vector<std::string>{"a: a.in: no a.ans beside it", "b: b.ans: no b.in beside it",
                                      "c: c.a: no c beside it", "d: d.in: a folder, not a file",
                                      "e: e.in: a FIFO or a device, not a file",
                                      "f: f.ans: a link to nothing"}));
}

TEST(NaturalLessTest, NumbersByValue) {
  EXPECT_TRUE(natural_less("t2", "t10"));
  EXPECT_FALSE(natural_less("t10", "t2"));
  EXPECT_TRUE(natural_less("t02x", "t2y"));
  EXPECT_TRUE(natural_less("a", "ab"));
  EXPECT_FALSE(natural_less("a", "a"));
}

std::vector<std::string> discovered(const std::string& root) {
  Discovery found;
  EXPECT_TRUE(discover_tests(root.c_str(), found));
  std::vector<std::string> lines;
  for (const TestCase& test : found.tests) {
    std::string line = std::string(found.pool.at(test.name)).substr(root.size() + 1);
    if (test.problem != TestProblem::none) {
      TextBuffer problem;
      describe_problem(test, found.pool, root.size() + 1, problem);
      line += std::string(": ") + problem.c_str();
    }
    lines.push_back(line);
  }
  return lines;
}

// Enough long names that the pool moves many times while folders are
// joined to their entries' names.
TEST(DiscoverTestsTest, ManyTestsWithLongNamesAllFound) {
  TempDir dir;
  const std::string long_name(120, 'n');
  for (int i = 0; i < 700; ++i) {
    dir.write(long_name + std::to_string(i) + ".in", "4 1 2 3 4");
    dir.write(long_name + std::to_string(i) + ".ans", "5 5");
  }
  const std::vector<std::string> tests = discovered(dir.file("").substr(0, dir.file("").size() - 1));
  ASSERT_EQ(tests.size(), 700U);
  EXPECT_EQ(tests.front(), long_name + "0");
  EXPECT_EQ(tests.back(), long_name + "699");
}

#ifndef _WIN32
// A link back up leads to a folder already walked: each test once.
TEST(DiscoverTestsTest, EachFolderOnce) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("sub/deeper"));
  dir.write("sub/t.in", "4 1 2 3 4");
  dir.write("sub/t.ans", "5 5");
  std::filesystem::create_directory_symlink("..", dir.file("sub/deeper/up"));
  std::filesystem::create_directory_symlink("../sub", dir.file("sub/deeper/again"));
  const std::string root = dir.file("sub");
  EXPECT_EQ(discovered(root), (std::vector<std::string>{"t"}));
}

// Links that lead out of the folder given, however they are spelled, are
// not followed: the sibling's tests are none of this folder's.
TEST(DiscoverTestsTest, NeverLeavesTheFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("mine/deeper"));
  std::filesystem::create_directories(dir.file("sibling"));
  dir.write("mine/t.in", "4 1 2 3 4");
  dir.write("mine/t.ans", "5 5");
  dir.write("sibling/s.in", "4 1 2 3 4");
  dir.write("sibling/s.ans", "5 5");
  std::filesystem::create_directory_symlink("..", dir.file("mine/up"));
  std::filesystem::create_directory_symlink("../../sibling", dir.file("mine/deeper/over"));
  std::filesystem::create_directory_symlink(dir.file("sibling"), dir.file("mine/absolute"));
  EXPECT_EQ(discovered(dir.file("mine")), (std::vector<std::string>{"t"}));
}

TEST(DiscoverTestsTest, SpecialFilesAreNeverOpened) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("fifo.in").c_str(), 0600), 0);
  dir.write("fifo.ans", "5 5");
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.in"));
  dir.write("zero.ans", "5 5");
  std::filesystem::create_symlink("nothing", dir.file("gone.in"));
  dir.write("gone.ans", "5 5");
  std::filesystem::create_symlink("b.in", dir.file("a.in"));
  std::filesystem::create_symlink("a.in", dir.file("b.in"));
  dir.write("a.ans", "5 5");
  dir.write("b.ans", "5 5");
  const std::string root = dir.file("fifo.in").substr(0, dir.file("fifo.in").size() - 8);
  EXPECT_EQ(discovered(root),
            (std::vector<std::string>{"a: a.in: a loop of links that leads to no file",
                                      "b: b.in: a loop of links that leads to no file",
                                      "fifo: fifo.in: a FIFO or a device, not a file",
                                      "gone: gone.in: a link to nothing",
                                      "zero: zero.in: a FIFO or a device, not a file"}));
}
#endif

}  // namespace
}  // namespace checker
