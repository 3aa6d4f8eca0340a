// Project loading through the real front end and the installed go command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/core/paths.h"
#include "analyzer/core/runner.h"
#include "analyzer/core/stdout_capture_test_util.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

using gomodel::frontendRunner::CancelToken;
using gomodel::frontendRunner::LogLineFunc;

// kNeverCancelled is the token of the calls that nobody cancels.
const CancelToken kNeverCancelled;
using ::testing::ElementsAre;

// Absolute path of a directory under analyzer/core/testdata.
std::string fixture(const std::string& name) {
  return *absolutePath(testutil::SourcePath("analyzer/core/testdata/" + name));
}

// The built front end executable that the real loader starts.
std::string frontend() { return testutil::BinPath(FrontendExecutableName); }

// A default config differing only in AnalysisThreads, the number of threads that may load modules.
config::Config withThreads(int threads) {
  config::Config config;
  config.AnalysisThreads = threads;
  return config;
}

// Package paths are sorted, so the checks do not depend on the order in which packages arrive.
std::vector<std::string> rootPaths(const modulePackages& module) {
  std::vector<std::string> paths;
  for (const gomodel::packages::Package* pkg : module.Pkgs) paths.push_back(pkg->PkgPath);
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Finds a loaded module by its directory, or nullptr, since the order of loaded.modules is not
// relied upon.
const modulePackages* moduleIn(const LoadedModules& loaded, const std::string& dir) {
  for (const modulePackages& module : loaded.modules) {
    if (module.Dir == dir) return &module;
  }
  return nullptr;
}

TEST(LoadThroughFrontEnd, TestdataAndVendorModulesAreModulesOfTheirOwn) {
  std::string project = fixture("project");
  GoModules found = findGoModules(project);
  ASSERT_EQ(found.error, nullptr);
  // Each of the three directories has a go.mod, so each becomes a module of its own.
  ASSERT_THAT(found.dirs, ElementsAre(project, project + "/testdata", project + "/vendor"));

  CancelToken cancel;
  LoadedModules loaded =
      loadModules(found.dirs, withThreads(2), frontendLoader(frontend(), cancel), cancel);

  ASSERT_EQ(loaded.error, nullptr) << loaded.error->Error();
  ASSERT_EQ(loaded.modules.size(), 3u);
  const modulePackages* root = moduleIn(loaded, project);
  const modulePackages* testdata = moduleIn(loaded, project + "/testdata");
  const modulePackages* vendor = moduleIn(loaded, project + "/vendor");
  ASSERT_TRUE(root && testdata && vendor);
  // The enclosing module's "./..." leaves testdata and vendor out.
  EXPECT_THAT(rootPaths(*root), ElementsAre("example.com/project", "example.com/project/cmd/tool"));
  EXPECT_THAT(rootPaths(*testdata), ElementsAre("example.com/fixture"));
  EXPECT_THAT(rootPaths(*vendor), ElementsAre("example.com/vendored"));
  // Every module gets its own FSet, so positions from different modules are never mixed.
  EXPECT_NE(root->FSet, testdata->FSet);
}

TEST(LoadThroughFrontEnd, ProjectWithoutGoModHasNothingToLoad) {
  // Without any go.mod, findGoModules succeeds with no directories.
  GoModules found = findGoModules(fixture("noModule"));
  ASSERT_EQ(found.error, nullptr);
  EXPECT_TRUE(found.dirs.empty());
  CancelToken cancel;
  LoadedModules loaded;
  std::string printed = captureStdout([&] {
    // The version check and loading both accept the empty list: nothing printed, nothing loaded,
    // no error.
    checkGoVersion(found.dirs, frontend(), cancel);
    loaded = loadModules(found.dirs, withThreads(2), frontendLoader(frontend(), cancel), cancel);
  });
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(loaded.modules.empty());
  EXPECT_EQ(loaded.error, nullptr);
}

TEST(LoadThroughFrontEnd, SyntaxErrorIsAPackageErrorNotALoadFailure) {
  std::string dir = fixture("syntaxerr");
  CancelToken cancel;
  LoadedModules loaded;
  std::string printedByLoading = captureStdout([&] {
    // Loading succeeds even though a file does not parse; the error stays with its package, and
    // loading prints nothing.
    loaded = loadModules({dir}, withThreads(1), frontendLoader(frontend(), cancel), cancel);
  });
  ASSERT_EQ(loaded.error, nullptr) << loaded.error->Error();
  ASSERT_EQ(loaded.modules.size(), 1u);
  EXPECT_EQ(printedByLoading, "");

  // printParseError writes a header naming the package, one indented "[parse error] file:line:col:
  // message" line per error, and a blank line at the end.
  std::string printed = captureStdout([&] { printParseError(loaded.modules[0].Pkgs); });

  EXPECT_THAT(printed, ::testing::StartsWith(
                           "Errors occured while loading package 'example.com/syntaxerr':\n"));
  EXPECT_THAT(printed, ::testing::HasSubstr("\n  [parse error] " + dir +
                                            "/broken.go:5:1: expected operand, found '}'\n"));
  EXPECT_THAT(printed, ::testing::EndsWith("\n\n"));
}

TEST(LoadThroughFrontEnd, OneLoaderThreadStopsAtTheSecondModuleFailing) {
  std::vector<std::string> dirs = {fixture("project/testdata"), fixture("badGoMod"),
                                   fixture("project/vendor")};
  CancelToken cancel;
  // The recording loader notes each directory it is asked for and then calls the real loader with
  // the same arguments.
  moduleLoader real = frontendLoader(frontend(), cancel);
  std::vector<std::string> asked;
  moduleLoader recording = [&](const std::string& dir, const LogLineFunc& onLogLine,
                               const gomodel::frontendRunner::PartFunc& onPart) {
    asked.push_back(dir);
    return real(dir, onLogLine, onPart);
  };

  // With one thread, modules are loaded in the order given. badGoMod fails, so vendor is never
  // asked for, while the module already loaded is kept.
  LoadedModules loaded = loadModules(dirs, withThreads(1), recording, cancel);

  EXPECT_THAT(asked, ElementsAre(dirs[0], dirs[1]));
  ASSERT_EQ(loaded.modules.size(), 1u);
  EXPECT_EQ(loaded.modules[0].Dir, dirs[0]);
  // The failure is reported as NoFilesToAnalyzeError "Failed to load packages", whose underlying
  // error names the failing directory and mentions go.mod.
  const analyzerErrors::KindError* kind = analyzerErrors::AsKindError(loaded.error);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->Kind(), analyzerErrors::ErrorKind::NoFilesToAnalyzeError);
  EXPECT_EQ(kind->Message(), "Failed to load packages");
  EXPECT_THAT(kind->ConcreteError()->Error(),
              ::testing::StartsWith("failed to load packages from " + dirs[1] + ": '"));
  EXPECT_THAT(kind->ConcreteError()->Error(), ::testing::HasSubstr("go.mod"));
}

TEST(LoadThroughFrontEnd, WithoutGoOnPathNothingLoadsAndGoIsNotInPath) {
  testutil::TempDir emptyBin;
  const char* old = std::getenv("PATH");
  std::string saved = old != nullptr ? old : "";
  // PATH is set by hand here and restored right after loading, before any ASSERT can end the test.
  setenv("PATH", emptyBin.path().c_str(), 1);
  CancelToken cancel;
  LoadedModules loaded = loadModules({fixture("project/vendor")}, withThreads(2),
                                     frontendLoader(frontend(), cancel), cancel);
  setenv("PATH", saved.c_str(), 1);

  EXPECT_TRUE(loaded.modules.empty());
  const analyzerErrors::KindError* kind = analyzerErrors::AsKindError(loaded.error);
  ASSERT_NE(kind, nullptr);
  // A missing `go` has a kind of its own, GoIsNotInPathError, with exit code 2.
  EXPECT_EQ(kind->Kind(), analyzerErrors::ErrorKind::GoIsNotInPathError);
  EXPECT_EQ(kind->GetExitCode(), 2);
}

// The installed go command refuses to list a module that requires a newer Go
// than itself (it does not fetch another toolchain under GOTOOLCHAIN=local, and
// no go1.99 exists to fetch). The notice comes first, and the front end loads
// the module through a copy of its go.mod that asks for the installed Go.
TEST(LoadThroughFrontEnd, NewerGoModuleIsAnnouncedAndLoaded) {
  std::string dir = fixture("newer");
  // The version check reaches a module that `go list` refuses through `go mod edit`, and names its
  // go.mod path and Go 1.99.
  std::string notice = captureStdout([&] { checkGoVersion({dir}, frontend(), kNeverCancelled); });
  EXPECT_THAT(notice, ::testing::HasSubstr("'" + dir + "/go.mod' module requires Go 1.99."));

  CancelToken cancel;
  LoadedModules loaded =
      loadModules({dir}, withThreads(1), frontendLoader(frontend(), cancel), cancel);
  EXPECT_EQ(loaded.error, nullptr) << loaded.error->Error();
  ASSERT_EQ(loaded.modules.size(), 1u);
  ASSERT_EQ(loaded.modules[0].Pkgs.size(), 1u);
  // The module's one package is loaded with its one source file.
  EXPECT_EQ(loaded.modules[0].Pkgs[0]->Syntax.size(), 1u);
  // The go.mod on disk is unchanged after loading.
  EXPECT_EQ(testutil::ReadFile(dir + "/go.mod"), "module example.com/newer\n\ngo 1.99\n");
}

}  // namespace
}  // namespace quarlo::core
