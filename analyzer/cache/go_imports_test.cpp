/*
 * Table test for ScanGoImports. Each case gives a Go file head and the expected import paths, cgo
 * and embed flags, and the Malformed flag. The cases cover both well-formed declarations and heads
 * the scanner must give up on.
 */
#include "analyzer/cache/go_imports.h"

#include <gtest/gtest.h>

namespace quarlo::cache {
namespace {

TEST(ScanGoImports, ReadsTheImportDeclarationsAtTheHead) {
  struct scanCase {
    std::string name;
    std::string src;
    std::vector<std::string> paths;
    bool cgo = false;
    bool embeds = false;
    bool malformed = false;
  };
  // The "late" import follows a var declaration and is not expected, since scanning stops at the
  // first non-import token. A malformed case still expects the paths read before the failure, as
  // with "a" in the unterminated group.
  std::vector<scanCase> cases = {
      {"none", "package p\n\nfunc F() {}\n", {}},
      {"single", "package p\nimport \"fmt\"\n", {"fmt"}},
      {"grouped with names, dot and blank",
       "package p\n\nimport (\n\tf \"fmt\"\n\t. \"strings\"\n\t_ "
       "\"embed\"\n\t\"example.com/m/a\"\n)\n",
       {"fmt", "strings", "embed", "example.com/m/a"}},
      {"several declarations, semicolons and a raw string",
       "package p; import \"a\"; import (`b`; \"c\")\nimport \"d\"\nvar x = 1\nimport \"late\"\n",
       {"a", "b", "c", "d"}},
      {"comments everywhere",
       "// Package p.\n/* block\n import \"no\" */ package /* x */ p // y\n"
       "import ( // z\n\t\"a\" /* w */\n)\n",
       {"a"}},
      {"a byte order mark and build constraints",
       "\xEF\xBB\xBF//go:build linux\n\npackage p\n\nimport \"a\"\n",
       {"a"}},
      {"cgo",
       "package p\n\n/*\n#include <stdio.h>\n*/\nimport \"C\"\nimport \"unsafe\"\n",
       {"C", "unsafe"},
       true},
      {"embed",
       "package p\n\nimport _ \"embed\"\n\n//go:embed x.txt\nvar s string\n",
       {"embed"},
       false,
       true},
      {"no package clause", "import \"a\"\n", {}, false, false, true},
      {"an unterminated group", "package p\nimport (\n\t\"a\"\n", {"a"}, false, false, true},
      {"an unterminated string", "package p\nimport \"a\n\"\n", {}, false, false, true},
      {"an escape in a path", "package p\nimport \"a\\x62\"\n", {}, false, false, true},
      {"an unterminated comment", "package p\n/* import \"a\"\n", {}, false, false, true},
      {"a path that is not a string", "package p\nimport fmt\n", {}, false, false, true},
  };
  // Each field is compared separately, with the case name, so a failure names both the case and
  // the field.
  for (const scanCase& c : cases) {
    GoFileImports got = ScanGoImports(c.src);
    EXPECT_EQ(got.Paths, c.paths) << c.name;
    EXPECT_EQ(got.Cgo, c.cgo) << c.name;
    EXPECT_EQ(got.Embeds, c.embeds) << c.name;
    EXPECT_EQ(got.Malformed, c.malformed) << c.name;
  }
}

}  // namespace
}  // namespace quarlo::cache
