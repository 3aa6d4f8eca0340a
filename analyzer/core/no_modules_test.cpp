/*
 * Tests the no-modules helpers against real directories and exact strings. The first test builds a
 * tree in a temporary directory and checks which ancestor findEnclosingGoMod picks. The tree has a
 * nested module, a directory named go.mod and a branch with no module at all. The second test
 * compares whole notices for five situations: no module, a known module path, an unknown path,
 * paths that need quoting, and a directory no selection can name. The third test checks shellWord
 * on single words.
 */
#include "analyzer/core/no_modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

namespace fs = std::filesystem;

TEST(FindEnclosingGoMod, FindsTheNearestGoModAboveTheDirectory) {
  testutil::TempDir tmp;
  tmp.Write("m/go.mod", "module m\n");
  tmp.Write("m/a/b/x.go", "package b\n");
  tmp.Write("m/inner/go.mod", "module inner\n");
  tmp.Write("m/inner/c/y.go", "package c\n");
  // go.mod is made a directory here, so the regular-file check must reject it and the search must
  // go on up to m.
  fs::create_directories(tmp.path() / "m" / "fake" / "go.mod" / "d");
  // The case for alone/e expects no module, which relies on there being no go.mod in the
  // directories above the temporary root either.
  fs::create_directories(tmp.path() / "alone" / "e");
  const std::string root = tmp.path().string();
  struct Case {
    std::string dir;
    std::string moduleDir;  // empty: none
  };
  // Each dir is absolute and clean, as findEnclosingGoMod requires of its argument.
  const std::vector<Case> cases = {
      {root + "/m/a/b", root + "/m"},
      {root + "/m/a", root + "/m"},
      {root + "/m/inner/c", root + "/m/inner"},
      {root + "/m/inner", root + "/m"},          // the directory's own go.mod does not count
      {root + "/m/fake/go.mod/d", root + "/m"},  // a directory named go.mod is not one
      {root + "/alone/e", ""},
      {"/", ""},
  };
  for (const Case& c : cases) {
    std::optional<enclosingModule> found = findEnclosingGoMod(c.dir);
    if (c.moduleDir.empty()) {
      // gtest evaluates the streamed message only when the expectation fails, which is when found
      // holds a value, so found->dir is only read then.
      EXPECT_FALSE(found.has_value()) << c.dir << " found " << found->dir;
      continue;
    }
    ASSERT_TRUE(found.has_value()) << c.dir;
    EXPECT_EQ(found->dir, c.moduleDir) << c.dir;
    EXPECT_EQ(found->goMod, c.moduleDir + "/go.mod") << c.dir;
    // findEnclosingGoMod does not read the go.mod, so the module path stays empty here.
    EXPECT_EQ(found->path, "") << c.dir;
  }
}

TEST(NoModulesNotice, SaysWhyAndHowToAnalyze) {
  struct Case {
    std::string name;
    std::string projectDir;
    std::optional<enclosingModule> module;
    std::string notice;
  };
  // Notices are compared whole, so any change of wording in noModulesNotice must be made here too.
  // In the quoting case, the space in /my m and the apostrophe both force quotes.
  const std::vector<Case> cases = {
      {"no go.mod anywhere", "/home/u/scripts", std::nullopt,
       "Nothing to analyze: no go.mod file was found in /home/u/scripts or in any directory "
       "below it. The analyzer works on Go modules: give it the directory of a go.mod file, or a "
       "directory above several of them."},
      {"inside a module", "/home/u/m/internal/db",
       enclosingModule{"/home/u/m", "/home/u/m/go.mod", "example.com/m"},
       "Nothing to analyze: /home/u/m/internal/db lies inside the Go module example.com/m, whose "
       "go.mod file is /home/u/m/go.mod, and a module is analyzed from its own directory. To "
       "analyze the files below /home/u/m/internal/db, run:\n"
       "  quarlo-golang analyze /home/u/m -P 'skip-analysis=*,analyze=/home/u/m/internal/db'"},
      {"module path unknown", "/m/sub", enclosingModule{"/m", "/m/go.mod", ""},
       "Nothing to analyze: /m/sub lies inside a Go module, whose go.mod file is /m/go.mod, and "
       "a module is analyzed from its own directory. To analyze the files below /m/sub, run:\n"
       "  quarlo-golang analyze /m -P 'skip-analysis=*,analyze=/m/sub'"},
      {"paths that need quoting", "/my m/it's", enclosingModule{"/my m", "/my m/go.mod", "m"},
       "Nothing to analyze: /my m/it's lies inside the Go module m, whose go.mod file is /my "
       "m/go.mod, and a module is analyzed from its own directory. To analyze the files below "
       "/my m/it's, run:\n"
       "  quarlo-golang analyze '/my m' -P 'skip-analysis=*,analyze=/my m/it'\\''s'"},
      {"a directory that no selection can name", "/m/a,b", enclosingModule{"/m", "/m/go.mod", "m"},
       "Nothing to analyze: /m/a,b lies inside the Go module m, whose go.mod file is /m/go.mod, "
       "and a module is analyzed from its own directory. To analyze the module, run:\n"
       "  quarlo-golang analyze /m"},
  };
  for (const Case& c : cases) {
    // The program name is passed in, so the expected commands do not depend on the test binary's
    // name.
    EXPECT_EQ(noModulesNotice(c.projectDir, c.module, "quarlo-golang"), c.notice) << c.name;
  }
}

TEST(ShellWord, QuotesOnlyWhatAShellWouldChange) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/home/u/m", "/home/u/m"},
      {"a-b_c.d:e,f=g+h@i%j", "a-b_c.d:e,f=g+h@i%j"},
      {"", "''"},
      {"a b", "'a b'"},
      {"skip-analysis=*", "'skip-analysis=*'"},
      {"$HOME", "'$HOME'"},
      {"it's", "'it'\\''s'"},
  };
  // Commas, equals signs, colons and percent signs are in the plain set, while a space, *, $ or a
  // quote makes shellWord quote the word.
  for (const auto& [word, quoted] : cases) EXPECT_EQ(shellWord(word), quoted) << word;
}

}  // namespace
}  // namespace quarlo::core
