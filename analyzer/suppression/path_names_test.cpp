/*
 * Checks BaseName and Extension together over one table of paths. The table includes trailing
 * slashes, paths of slashes only, the empty path and dotted directories.
 */
#include "analyzer/suppression/path_names.h"

#include <gtest/gtest.h>

#include <string>

namespace quarlo::suppression {
namespace {

TEST(PathNames, BaseNameAndExtension) {
  struct Case {
    std::string path;
    std::string base;
    std::string extension;
  };
  // Extension reads the raw path, so "dir/" yields empty even though BaseName gives "dir".
  const Case cases[] = {
      {"a.go", "a.go", ".go"},
      {"/src/pkg/main.go", "main.go", ".go"},
      {"|?|/pkg/x_test.go", "x_test.go", ".go"},
      {"dir/", "dir", ""},
      {"dir.v2/Makefile", "Makefile", ""},
      {"a.b.json", "a.b.json", ".json"},
      {".go", ".go", ".go"},
      {"main.", "main.", "."},
      {"///", "/", ""},
      {"", ".", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BaseName(c.path), c.base) << c.path;
    EXPECT_EQ(Extension(c.path), c.extension) << c.path;
  }
}

}  // namespace
}  // namespace quarlo::suppression
