/*
 * Builds a small two-module Go project on disk and checks ComputeUnitKeys through
 * ProjectAndUnitKeys. It covers which directories become units, which unit keys and library keys
 * move after one edit, when caching unit by unit is refused, and how modulePathOf reads a module
 * directive. Each case starts from a fresh TempDir filled by writeModules, so no edit carries over
 * to the next case, and keys are compared before and after the edit within that one directory.
 */
#include "analyzer/cache/units.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "analyzer/cache/project_key.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::cache {
namespace {

namespace fs = std::filesystem;

// A module with a root package, a nested module, and packages that import
// one another, use cgo, embed files, import a package that does not exist
// and have imports that cannot be read.
void writeModules(const testutil::TempDir& dir) {
  // The import paths below resolve to project directories only if the trailing comment is left out
  // of the module path.
  dir.Write("go.mod", "module example.com/m // the module\n\ngo 1.22\n");
  dir.Write("go.sum", "");
  dir.Write("root.go", "package m\n");
  dir.Write("a/a.go", "package a\n\nimport \"example.com/m/b\"\n\nvar A = b.B\n");
  dir.Write("b/b.go", "package b\n\nvar B = 1\n");
  dir.Write("b/b_test.go", "package b_test\n\nimport \"example.com/m/b\"\n\nvar _ = b.B\n");
  // testdata is a name that ./... skips, so this file makes no unit. It counts among b's own
  // files, because b is the nearest directory above it that holds a package, and it is not part of
  // b's library.
  dir.Write("b/testdata/t.go", "package t\n");
  dir.Write("b/c/c.go", "package c\n");
  // The cgo import makes d read every C-side source of the project. include holds no package, so
  // include/h.h falls to the root unit, which is why an edit to it also changes "0 .".
  dir.Write("d/d.go", "package d\n\n// #include \"../include/h.h\"\nimport \"C\"\n");
  // Because e embeds files, its keys take the names of all items below e, such as a later
  // e/static/new.css, even though no Go file reads them.
  dir.Write("e/e.go", "package e\n\nimport _ \"embed\"\n\n//go:embed static\nvar s string\n");
  dir.Write("e/static/index.html", "<p>\n");
  // The import block is never closed, so the imports read as malformed. w's keys then take the
  // library of every unit, the nested module's included, and w changes with nearly every edit.
  dir.Write("w/w.go", "package w\n\nimport (\n\t\"fmt\"\n");
  // example.com/m/missing maps to the project directory missing, which holds no package yet. x
  // records that directory as absent, so its key moves when a package appears there.
  dir.Write("x/x.go", "package x\n\nimport \"example.com/m/missing\"\n");
  dir.Write("include/h.h", "int f(void);\n");
  // vendor/modules.txt and go.sum are module files: they belong to no unit and reach every key
  // through the shared inputs.
  dir.Write("vendor/modules.txt", "");
  // A leading underscore keeps _skip out of ./..., so s.go makes no unit and is owned by the root
  // unit.
  dir.Write("_skip/s.go", "package s\n");
  // The nested go.mod ends module 0 at sub. sub's package gets module index 1, and its import of
  // example.com/m/b resolves to b under the root module, whose path is the only one that prefixes
  // it.
  dir.Write("sub/go.mod", "module example.com/m/sub\n\ngo 1.22\n");
  dir.Write("sub/s.go", "package sub\n\nimport \"example.com/m/b\"\n");
}

KeyInputs inputsFor(const testutil::TempDir& dir) {
  KeyInputs in;
  in.Tools = {"analyzer 1", "front end 1"};
  in.Settings = "rule V8001 1\n";
  // The order of ModuleDirs fixes the Module indices: the root is 0 and sub is 1.
  in.ModuleDirs = {dir.path().string(), (dir.path() / "sub").string()};
  in.GoEnvironments = {"{}", "{}"};
  in.Root = dir.path().string();
  return in;
}

// unitKeys names each unit "MODULE DIR" and gives its key.
std::map<std::string, Key> unitKeys(const KeyInputs& in) {
  ProjectKeys keys = ProjectAndUnitKeys(in);
  EXPECT_EQ(keys.units.unavailable, "");
  std::map<std::string, Key> out;
  for (const UnitKey& unit : keys.units.units) {
    // Names look like "0 b/c" or "1 .": the module index, then Dir relative to that module.
    out[std::to_string(unit.Module) + " " + unit.Dir] = unit.key;
  }
  return out;
}

TEST(UnitKeys, FindsThePackageDirectoriesOfEachModule) {
  testutil::TempDir dir;
  writeModules(dir);
  ProjectKeys keys = ProjectAndUnitKeys(inputsFor(dir));
  std::vector<std::string> found;
  for (const UnitKey& unit : keys.units.units) {
    found.push_back(std::to_string(unit.Module) + " " + unit.Dir + " " + unit.ImportPath);
  }
  // Units come sorted by module index, then by import path. b/testdata, _skip, include, e/static,
  // vendor and sub under module 0 are not listed, because ./... skips them, they hold no Go file,
  // or a go.mod sets them apart.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "0 . example.com/m", "0 a example.com/m/a", "0 b example.com/m/b",
                       "0 b/c example.com/m/b/c", "0 d example.com/m/d", "0 e example.com/m/e",
                       "0 w example.com/m/w", "0 x example.com/m/x", "1 . example.com/m/sub"}));
}

// An edit changes the keys of the units that read what it changed, and of
// no other: a package's own files, those of what it imports, directly or
// not, the C files for cgo, the names below an embedding package; every
// unit's for what all of them read.
TEST(UnitKeys, ChangeExactlyForTheUnitsThatReadAnEdit) {
  // Every unit that writeModules yields; this is the expected set for edits that reach the shared
  // inputs.
  const std::set<std::string> all = {"0 .", "0 a", "0 b", "0 b/c", "0 d",
                                     "0 e", "0 w", "0 x", "1 ."};
  struct unitEdit {
    std::string name;
    std::function<void(const testutil::TempDir&, KeyInputs&)> apply;
    std::set<std::string> changed;
  };
  // "0 w" appears in most cases because its malformed imports pull in every library. The test-file
  // and testdata edits stay within "0 b" because importers read only b's library.
  std::vector<unitEdit> cases = {
      {"nothing", [](auto&, auto&) {}, {}},
      {"an imported package",
       [](auto& d, auto&) { d.Write("b/b.go", "package b\n\nvar B = 2\n"); },
       {"0 a", "0 b", "0 w", "1 ."}},
      {"an imported package's test file (its importers read the package alone)",
       [](auto& d, auto&) { d.Write("b/b_test.go", "package b_test\n"); },
       {"0 b"}},
      {"a package's testdata",
       [](auto& d, auto&) { d.Write("b/testdata/t.go", "package t // x\n"); },
       {"0 b"}},
      {"a subdirectory's package",
       [](auto& d, auto&) { d.Write("b/c/c.go", "package c //\n"); },
       {"0 b/c", "0 w"}},
      {"a file that no build reads", [](auto& d, auto&) { d.Write("b/c/NOTES", "x"); }, {}},
      {"a new directory", [](auto& d, auto&) { fs::create_directory(d.path() / "b/new"); }, {}},
      {"a file an embedding package may embed",
       [](auto& d, auto&) { d.Write("e/static/new.css", "x"); },
       {"0 e", "0 w"}},
      {"a C header",
       [](auto& d, auto&) { d.Write("include/h.h", "int g(void);\n"); },
       {"0 .", "0 d", "0 w"}},
      {"a directory that ./... skips",
       [](auto& d, auto&) { d.Write("_skip/s.go", "package t\n"); },
       {"0 ."}},
      {"the package an import names appears",
       [](auto& d, auto&) { d.Write("missing/m.go", "package missing\n"); },
       {"0 w", "0 x"}},
      {"the nested module",
       [](auto& d, auto&) { d.Write("sub/s.go", "package sub //\n"); },
       {"0 w", "1 ."}},
      {"vendor", [](auto& d, auto&) { d.Write("vendor/modules.txt", "# x\n"); }, all},
      {"go.sum", [](auto& d, auto&) { d.Write("go.sum", "x v1.0.0 h1:abc=\n"); }, all},
      {"the settings", [](auto&, auto& in) { in.Settings = "rule V8001 0\n"; }, all},
  };
  for (const unitEdit& c : cases) {
    testutil::TempDir dir;
    writeModules(dir);
    KeyInputs in = inputsFor(dir);
    std::map<std::string, Key> before = unitKeys(in);
    ASSERT_EQ(before.size(), all.size());
    // apply may change the files on disk or the KeyInputs, and the second unitKeys call reads both
    // again.
    c.apply(dir, in);
    std::map<std::string, Key> after = unitKeys(in);
    std::set<std::string> changed;
    // Only names present before the edit are compared, so a unit that appears afterwards, such as
    // missing, is not itself reported as changed.
    for (const auto& [name, key] : before) {
      auto it = after.find(name);
      if (it == after.end() || it->second != key) changed.insert(name);
    }
    EXPECT_EQ(changed, c.changed) << c.name;
  }
}

// A package's library key sees what the package is built from, not its
// tests or their data.
TEST(UnitKeys, TheLibraryKeyLeavesOutTests) {
  struct libraryEdit {
    std::string name;
    std::function<void(const testutil::TempDir&)> apply;
    bool changesLibrary;
  };
  // b/c/c.go lies below b but belongs to the unit b/c, so b's library key stays the same.
  std::vector<libraryEdit> cases = {
      {"a test file", [](auto& d) { d.Write("b/b_test.go", "package b_test\n"); }, false},
      {"testdata", [](auto& d) { d.Write("b/testdata/t.go", "package t // x\n"); }, false},
      {"a source file", [](auto& d) { d.Write("b/b.go", "package b\n\nvar B = 2\n"); }, true},
      {"a new source file", [](auto& d) { d.Write("b/more.go", "package b\n"); }, true},
      {"a subdirectory's package", [](auto& d) { d.Write("b/c/c.go", "package c //\n"); }, false},
  };
  for (const libraryEdit& c : cases) {
    testutil::TempDir dir;
    writeModules(dir);
    // Recomputes every key from disk on each call and returns b's LibraryKey, or an empty Key if
    // no unit has Dir "b".
    auto libraryOfB = [&] {
      for (const UnitKey& unit : ProjectAndUnitKeys(inputsFor(dir)).units.units) {
        if (unit.Dir == "b") return unit.LibraryKey;
      }
      return Key{};
    };
    Key before = libraryOfB();
    c.apply(dir);
    EXPECT_EQ(libraryOfB() != before, c.changesLibrary) << c.name;
  }
}

// Both refusals return before any unit is found, so units stays empty while unavailable gives the
// reason.
TEST(UnitKeys, NotAvailableWhenAModuleCannotBeSeenWhole) {
  struct refusal {
    std::string name;
    std::function<void(const testutil::TempDir&)> apply;
    std::string why;
  };
  std::vector<refusal> cases = {
      {"a go.mod without a module path", [](auto& d) { d.Write("go.mod", "go 1.22\n"); },
       "the module path of go.mod cannot be read"},
      {"a replacement by a directory that is no module found",
       [](auto& d) {
         // third/z is not in ModuleDirs, so checkReplacements refuses the tree.
         d.Write("go.mod", "module example.com/m\n\nreplace example.com/z => ./third/z\n");
       },
       "which is not a module found"},
  };
  for (const refusal& c : cases) {
    testutil::TempDir dir;
    writeModules(dir);
    c.apply(dir);
    ProjectKeys keys = ProjectAndUnitKeys(inputsFor(dir));
    // The reason is matched as a substring, since the replacement message also names the target
    // directory.
    EXPECT_NE(keys.units.unavailable.find(c.why), std::string::npos)
        << c.name << ": " << keys.units.unavailable;
    EXPECT_TRUE(keys.units.units.empty()) << c.name;
  }
}

TEST(ModulePathOf, ReadsTheModuleDirective) {
  // Comments, extra spaces and a quoted path are accepted. A keyword run into the path, a missing
  // directive or a bare module keyword each give the empty path.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"module example.com/m\n", "example.com/m"},
      {"// a comment\nmodule   example.com/m // trailing\n\ngo 1.22\n", "example.com/m"},
      {"module \"example.com/quoted\"\n", "example.com/quoted"},
      {"modulex example.com/m\n", ""},
      {"go 1.22\n", ""},
      {"module\n", ""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(modulePathOf(text), want) << text;
}

}  // namespace
}  // namespace quarlo::cache
