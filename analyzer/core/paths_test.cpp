/*
 * Checks absolutePath on absolute inputs that need cleaning, on relative ones anchored at the
 * working directory, and on the empty path.
 */
#include "analyzer/core/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

namespace quarlo::core {
namespace {

TEST(AbsolutePath, CleansAndAnchorsAtTheWorkingDirectory) {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const std::string here = cwd;
  // At the root, the join must not double the slash.
  auto inHere = [&](const std::string& rel) { return here == "/" ? "/" + rel : here + "/" + rel; };
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"/a/./b/../c/", "/a/c"},        {"//a//b", "/a/b"}, {"/..", "/"},
      {"sub/dir/", inHere("sub/dir")}, {".", here},        {"x/../y", inHere("y")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(absolutePath(c.path), c.expected) << c.path;
  }
  EXPECT_FALSE(absolutePath("").has_value());
}

}  // namespace
}  // namespace quarlo::core
