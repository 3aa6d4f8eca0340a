/*
 * Tests of ProjectKey and localReplacementOutside. writeProject builds a small module under p in a
 * fresh temporary directory, inputsFor points KeyInputs at it, and hexKey takes the key's hex
 * while requiring that the project stays cacheable. Each case compares the key before and after
 * one edit to the tree or the inputs, so each case gets its own directory and edits never carry
 * over.
 */
#include "analyzer/cache/project_key.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/testutil/temp_dir.h"

namespace quarlo::cache {
namespace {

namespace fs = std::filesystem;

// A project of two packages, with files that are not sources.
void writeProject(const testutil::TempDir& dir) {
  dir.Write("p/go.mod", "module example.com/p\n\ngo 1.22\n");
  dir.Write("p/go.sum", "");
  dir.Write("p/a.go", "package p\n\nfunc A() {}\n");
  dir.Write("p/a_test.go", "package p\n");
  dir.Write("p/q/q.go", "package q\n");
  dir.Write("p/README.md", "read me\n");
  dir.Write("p/testdata/x.json", "{}\n");
  // The .git directory already holds a file, so a later write under it shows whether version
  // control directories are left out of the walk.
  dir.Write("p/.git/HEAD", "ref: refs/heads/main\n");
}

KeyInputs inputsFor(const testutil::TempDir& dir) {
  KeyInputs in;
  in.Tools = {"analyzer 1", "front end 1"};
  in.Settings = "rule V8001 1\n";
  // Root and the only module directory are both p, so go.mod's relative directives resolve against
  // p and p's parent lies outside the project.
  in.ModuleDirs = {(dir.path() / "p").string()};
  in.GoEnvironments = {"{\"GOVERSION\": \"go1.24.0\"}"};
  in.Root = (dir.path() / "p").string();
  return in;
}

std::string hexKey(const KeyInputs& in) {
  ProjectKeyResult r = ProjectKey(in);
  // An uncacheable result fails the test here, since its key would say nothing about the tree.
  EXPECT_EQ(r.uncacheable, "");
  return base::sha256::Hex(r.key);
}

// change is one edit, made after the first key is taken, and whether the key must then differ.
struct change {
  std::string name;
  std::function<void(const testutil::TempDir&, KeyInputs&)> apply;
  bool changesKey;
};

// What the go command or the analysis reads changes the key; what neither
// reads leaves it, so that such edits keep the cached result.
TEST(ProjectKey, ChangesExactlyWithWhatTheAnalysisReads) {
  // A file that is not a source enters the key only by its name, so adding one changes the key
  // while changing its contents does not.
  std::vector<change> cases = {
      {"nothing", [](auto&, auto&) {}, false},
      {"a Go file's contents", [](auto& d, auto&) { d.Write("p/a.go", "package p\n"); }, true},
      {"a test file's contents", [](auto& d, auto&) { d.Write("p/a_test.go", "package p //\n"); },
       true},
      {"a new Go file", [](auto& d, auto&) { d.Write("p/q/r.go", "package q\n"); }, true},
      {"a removed Go file", [](auto& d, auto&) { fs::remove(d.path() / "p/q/q.go"); }, true},
      {"a renamed Go file",
       [](auto& d, auto&) { fs::rename(d.path() / "p/q/q.go", d.path() / "p/q/z.go"); }, true},
      {"go.mod", [](auto& d, auto&) { d.Write("p/go.mod", "module example.com/p\n\ngo 1.23\n"); },
       true},
      {"go.sum", [](auto& d, auto&) { d.Write("p/go.sum", "x v1.0.0 h1:abc=\n"); }, true},
      {"a C header", [](auto& d, auto&) { d.Write("p/q/q.h", "int f(void);\n"); }, true},
      {"a new directory", [](auto& d, auto&) { fs::create_directory(d.path() / "p/r"); }, true},
      {"a new file that is not a source (embedding sees names)",
       [](auto& d, auto&) { d.Write("p/new.txt", "x"); }, true},
      {"the contents of a file that is not a source",
       [](auto& d, auto&) { d.Write("p/README.md", "changed\n"); }, false},
      {"a file under .git", [](auto& d, auto&) { d.Write("p/.git/index", "x"); }, false},
      {"the settings", [](auto&, auto& in) { in.Settings = "rule V8001 0\n"; }, true},
      {"a tool", [](auto&, auto& in) { in.Tools[1] = "front end 2"; }, true},
      {"the go environment", [](auto&, auto& in) { in.GoEnvironments[0] = "{}"; }, true},
  };
  for (const change& c : cases) {
    testutil::TempDir dir;
    writeProject(dir);
    KeyInputs in = inputsFor(dir);
    std::string before = hexKey(in);
    // apply may edit the tree, the inputs or both; the second key uses the same inputs object.
    c.apply(dir, in);
    std::string after = hexKey(in);
    EXPECT_EQ(before != after, c.changesKey) << c.name;
  }
}

// A result cache kept inside the project gains an entry with every run; the
// walk leaves it out, or no run would ever find its own result.
TEST(ProjectKey, LeavesOutACacheInsideTheProject) {
  // Without CacheDir the cache directory is ordinary project content, so the new entry's name
  // enters the key and the key changes.
  for (bool named : {true, false}) {
    testutil::TempDir dir;
    writeProject(dir);
    KeyInputs in = inputsFor(dir);
    if (named) in.CacheDir = (dir.path() / "p" / "cache").string();
    // The first entry exists before the first key, so the only difference between the two keys is
    // the second entry.
    dir.Write("p/cache/results-v1/0001", "entry");
    std::string before = hexKey(in);
    dir.Write("p/cache/results-v1/0002", "entry");
    EXPECT_EQ(hexKey(in) == before, named) << (named ? "named" : "not named");
  }
}

TEST(ProjectKey, SameTreeElsewhereGivesAnotherKey) {
  testutil::TempDir one, two;
  writeProject(one);
  writeProject(two);
  EXPECT_NE(hexKey(inputsFor(one)), hexKey(inputsFor(two)));  // positions hold absolute paths
}

TEST(ProjectKey, AReplacementOutsideTheProjectMakesItUncacheable) {
  testutil::TempDir dir;
  writeProject(dir);
  // ../x resolves against p to p's sibling x, which lies outside the root p.
  dir.Write("p/go.mod", "module example.com/p\n\nreplace example.com/x => ../x\n");
  ProjectKeyResult r = ProjectKey(inputsFor(dir));
  EXPECT_NE(r.uncacheable.find("go.mod names a directory outside the project"), std::string::npos)
      << r.uncacheable;
}

TEST(LocalReplacementOutside, FindsFileSystemTargetsOutsideTheRoot) {
  struct row {
    std::string text;
    std::string outside;  // relative to /root/dir's parent, or empty
  };
  // With dir and root both /r/dir: ../a gives /r/a; ../../elsewhere gives /elsewhere after the
  // trailing comment is cut; .. gives /r; b is a module path and gives nothing; /r/dir/inside is
  // below the root and gives nothing.
  std::vector<row> rows = {
      {"module m\n", ""},
      {"replace a => b v1.0.0\n", ""},  // a module path, not a directory
      {"replace a => ./vendor/a\n", ""},
      {"replace a => ../a\n", "/r/a"},
      {"replace a v1.2.3 => ../../elsewhere // a comment\n", "/elsewhere"},
      {"replace (\n\ta => ./a\n\tb => /abs/b\n)\n", "/abs/b"},
      {"replace a => \"../quoted\"\n", "/r/quoted"},
      {"// replace a => ../commented\n", ""},
      {"go 1.22\nuse ./sub\n", ""},
      {"use ../other\n", "/r/other"},
      {"use (\n\t./one\n\t../two\n)\n", "/r/two"},
      {"use (\n\t.\n)\nreplace x => ..\n", "/r"},
      {"replace a => /r/dir/inside\n", ""},
  };
  for (const row& r : rows) {
    EXPECT_EQ(localReplacementOutside(r.text, "/r/dir", "/r/dir"), r.outside) << r.text;
  }
  // A module below the root may name a sibling that is still inside it.
  EXPECT_EQ(localReplacementOutside("replace a => ../b\n", "/r/dir/m", "/r/dir"), "");
}

}  // namespace
}  // namespace quarlo::cache
