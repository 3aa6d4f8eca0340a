/*
 * Table test of ApplySourceTreeRoot. It covers paths inside, beside and above the root, roots
 * written with extra slashes, backslash paths, drive letters that differ in case, and each case
 * where the path comes back unchanged.
 */
#include "analyzer/pathutil/source_tree_root.h"

#include <gtest/gtest.h>

namespace quarlo::pathutil {
namespace {

TEST(ApplySourceTreeRootTest, RewritesRelativeToTheRoot) {
  struct Case {
    std::string path, root, want;
  };
  // One ".." is added per unshared root component: "/opt/x.go" shares only the empty first
  // component with "/home/u/proj", so it gets three.
  const Case cases[] = {
      {"/home/u/proj/src/a.go", "/home/u/proj", "|?|/src/a.go"},
      {"/home/u/other/b.go", "/home/u/proj", "|?|/../other/b.go"},
      {"/opt/x.go", "/home/u/proj", "|?|/../../../opt/x.go"},
      {"/home/u/proj", "/home/u/proj", "|?|/"},
      {"/home/u/proj/", "/home/u/proj", "|?|/"},
      {"/home/u/proj/src/a.go", "/home/u/proj/", "|?|/src/a.go"},
      {"/home/u/proj/src/a.go", "/home/u/proj//", "|?|/src/a.go"},
      {"/home/u/proj/./src/../src/a.go", "/home/u/proj", "|?|/src/a.go"},
      {"\\home\\u\\proj\\a.go", "/home/u/proj", "|?|/a.go"},
      {"C:/proj/a.go", "c:/proj", "|?|/a.go"},
      {"/home/u", "/home/u/proj", "|?|/.."},
      {"/x.go", "/", "|?|/x.go"},
      {"rel/a.go", "/home/u/proj", "rel/a.go"},
      {"|?|/a.go", "/home/u/proj", "|?|/a.go"},
      {"/home/u/proj/a.go", "", "/home/u/proj/a.go"},
      {"", "/home/u/proj", ""},
  };
  for (const auto& c : cases) {
    // The message names both path and root, so a failing row can be identified.
    EXPECT_EQ(ApplySourceTreeRoot(c.path, c.root), c.want) << c.path << " under " << c.root;
  }
}

}  // namespace
}  // namespace quarlo::pathutil
