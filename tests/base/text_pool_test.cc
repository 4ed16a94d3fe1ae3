#include "text_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace checker {
namespace {

// A folder's path joined to its entries' names, the path taken from the
// pool itself, while the pool grows and moves many times over.
TEST(TextPoolTest, PartsFromThePoolSurviveItsGrowth) {
  TextPool pool;
  const std::string folder(300, 'f');
  std::size_t at = pool.add(folder.c_str());
  std::string expected = folder;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "entry" + std::to_string(i);
    at = pool.add(pool.at(at), "/", name.c_str());
    ASSERT_NE(at, TextPool::kNone);
    expected += "/" + name;
    ASSERT_EQ(std::string(pool.at(at)), expected);
  }
  const std::size_t prefix = pool.add_prefix(pool.at(at), folder.size());
  EXPECT_EQ(std::string(pool.at(prefix)), folder);
}

// As a folder walk does: the folder's path, first in the pool, joined to
// name after name, with other memory taken between, so that growing the
// pool moves it.
TEST(TextPoolTest, FolderJoinedToManyNames) {
  TextPool pool;
  const std::string folder = "/some/folder/of/tests";
  const std::size_t root = pool.add(folder.c_str());
  std::vector<std::string> elsewhere;
  for (int i = 0; i < 2000; ++i) {
    const std::string name = "test-with-a-long-name-" + std::to_string(i) + ".in";
    const std::size_t at = pool.add(pool.at(root), "/", name.c_str());
    ASSERT_NE(at, TextPool::kNone);
    ASSERT_EQ(std::string(pool.at(at)), folder + "/" + name);
    elsewhere.emplace_back(64 + i % 512, 'x');
  }
}

TEST(GrowingListTest, KeepsEveryValue) {
  GrowingList<int> list;
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(list.push(i));
  ASSERT_EQ(list.size(), 1000U);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], i);
}

}  // namespace
}  // namespace checker
