/*
 * Tests package error reporting on hand-built packages. The ImportOrder tests check that
 * dependencies come first, imports go by ascending path, roots keep their list order, and a cycle
 * yields each package once. The ErrorKindWord test checks the named kinds and the numbered ones.
 * The PrintParseError tests capture stdout and compare the whole report, including a module error
 * shown once and no output at all for packages without errors.
 */
#include "analyzer/core/package_errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/core/stdout_capture_test_util.h"

namespace quarlo::core {
namespace {

using gomodel::packages::Error;
using gomodel::packages::Module;
using gomodel::packages::Package;
using ::testing::ElementsAre;

Package pkg(const std::string& path, std::vector<Package*> imports = {},
            std::vector<Error> errors = {}, const Module* module = nullptr) {
  Package p;
  p.ID = path;
  p.PkgPath = path;
  // Imports are keyed by import path, as in the loader's map whose order importOrder follows.
  for (Package* i : imports) p.Imports[i->PkgPath] = i;
  p.Errors = std::move(errors);
  p.Module = module;
  return p;
}

std::vector<std::string> paths(const std::vector<const Package*>& pkgs) {
  std::vector<std::string> out;
  for (const Package* p : pkgs) out.push_back(p->PkgPath);
  return out;
}

TEST(ImportOrder, DependenciesFirstImportsByPathRootsInListOrder) {
  Package d = pkg("d");
  Package c = pkg("c", {&d});
  Package b = pkg("b", {&d});
  Package a = pkg("a", {&c, &b});  // inserted out of order: the map sorts them
  Package z = pkg("z", {&a});
  Package y = pkg("y");
  // y has no imports. z leads to a, whose imports are taken as b then c, with d before b. b,
  // listed as a root, is then already seen.
  EXPECT_THAT(paths(importOrder({&y, &z, &b})), ElementsAre("y", "d", "b", "c", "a", "z"));
}

TEST(ImportOrder, EachPackageOnceEvenInACycle) {
  Package a = pkg("a");
  Package b = pkg("b", {&a});
  a.Imports["b"] = &b;
  // Starting at a, b is reached through a and finished first. The repeated root a adds nothing.
  EXPECT_THAT(paths(importOrder({&a, &b, &a})), ElementsAre("b", "a"));
}

TEST(ErrorKindWord, NamesTheKnownKindsAndNumbersTheRest) {
  EXPECT_EQ(errorKindWord(0), "unknown error");
  EXPECT_EQ(errorKindWord(1), "list error");
  EXPECT_EQ(errorKindWord(2), "parse error");
  EXPECT_EQ(errorKindWord(3), "type error");
  EXPECT_EQ(errorKindWord(4), "error(4)");
  EXPECT_EQ(errorKindWord(-1), "error(-1)");
}

TEST(PrintParseError, PrintsEveryPackageWithErrorsOnceInImportOrder) {
  // Both dep packages share the broken module, so its error must appear once, under dep/one, which
  // sorts first.
  Module broken{.Path = "example.com/dep", .Error = "module example.com/dep: not found"};
  Module fine{.Path = "example.com/m"};
  Package clean = pkg("example.com/m/clean", {}, {}, &fine);
  Package dep1 = pkg("example.com/dep/one", {}, {}, &broken);
  // An empty Pos is printed as "-", and kind 1 is named a list error.
  Package dep2 = pkg("example.com/dep/two", {}, {{"", "no Go files", 1}}, &broken);
  Package root = pkg("example.com/m", {&dep2, &dep1, &clean},
                     {{"/m/a.go:4:8", "expected operand", 2},
                      {"/m/b.go:1:1", "undefined: x", 3},
                      {"/m/c.go", "odd", 9}},
                     &fine);

  // clean is a root too, but it has no errors, so it is absent from the output.
  std::string out = captureStdout([&] { printParseError({&root, &clean}); });

  // The module error has no line feed of its own. The closing line feed of dep/one ends that line,
  // so no blank line comes before dep/two.
  EXPECT_EQ(out,
            "Errors occured while loading imported package 'example.com/dep/one':\n"
            "module example.com/dep: not found\n"
            "Errors occured while loading imported package 'example.com/dep/two':\n"
            "  [list error] -: no Go files\n"
            "\n"
            "Errors occured while loading package 'example.com/m':\n"
            "  [parse error] /m/a.go:4:8: expected operand\n"
            "  [type error] /m/b.go:1:1: undefined: x\n"
            "  [error(9)] /m/c.go: odd\n"
            "\n");
}

TEST(PrintParseError, NothingForCleanPackages) {
  Module fine{.Path = "example.com/m"};
  Package dep = pkg("dep", {}, {}, &fine);
  Package root = pkg("example.com/m", {&dep}, {}, &fine);
  EXPECT_EQ(captureStdout([&] { printParseError({&root}); }), "");
  // printModuleGoVersion only logs, so stdout stays empty even though the package has a module.
  EXPECT_EQ(captureStdout([&] { printModuleGoVersion({&root}); }), "");
}

}  // namespace
}  // namespace quarlo::core
