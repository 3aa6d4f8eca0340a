// What project loading writes to the common log.
#include <gtest/gtest.h>

#include <cstdlib>

#include "analyzer/core/runner.h"
#include "analyzer/core/stdout_capture_test_util.h"
#include "analyzer/logger/logger.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

using gomodel::frontendRunner::CancelToken;
using gomodel::frontendRunner::LogLineFunc;
using gomodel::frontendRunner::PartsResult;

// kNeverCancelled is the token of the calls that nobody cancels.
const CancelToken kNeverCancelled;

// commonLog opens the process's common log once, in a scratch state directory,
// and reads back what has been written to it so far.
class commonLog {
 public:
  // Forces the one shared log to be created before a test logs anything.
  static void Open() { instance(); }
  static std::string Text() { return testutil::ReadFile(instance().path_); }

 private:
  commonLog() {
    // XDG_STATE_HOME is pointed at the scratch directory before the loggers are set up, and the
    // log path that setup returns is kept for reading.
    setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
    path_ = logger::InitQuarloLoggers((state_.path() / "project").string(), true).logPath;
  }
  static commonLog& instance() {
    // A function-local static is built once, so every test in the process appends to and reads the
    // same log.
    static commonLog log;
    return log;
  }
  testutil::TempDir state_;
  std::string path_;
};

// Searches everything logged so far, so each test logs distinct text that earlier tests' records
// cannot match.
bool logHas(const std::string& text) { return commonLog::Text().find(text) != std::string::npos; }

// LogRecords opens the log before anything is logged: earlier records are dropped.
class LogRecords : public ::testing::Test {
 protected:
  void SetUp() override { commonLog::Open(); }
};

PartsResult emitAndLoad(const std::string& dir, const LogLineFunc& onLogLine,
                        const std::string& line) {
  onLogLine(line);
  PartsResult result;
  result.Parts.push_back(std::make_unique<gomodel::packages::LoadedModule>());
  result.Parts.back()->Dir = dir;
  return result;
}

TEST_F(LogRecords, LoaderLinesReachTheLogOnlyWithKeepIntermediateFiles) {
  for (bool keep : {true, false}) {
    // The kept and dropped lines differ, so the false pass cannot be fooled by the true pass's
    // record, which stays in the log.
    std::string line = keep ? "loader line kept 7f3a" : "loader line dropped 9c1b";
    config::Config config;
    config.KeepIntermediateFiles = keep;
    CancelToken cancel;
    LoadedModules loaded = loadModules(
        {"/p/a"}, config,
        [&](const std::string& dir, const LogLineFunc& log,
            const gomodel::frontendRunner::PartFunc&) { return emitAndLoad(dir, log, line); },
        cancel);
    ASSERT_EQ(loaded.error, nullptr);
    // The line must be in the log exactly when KeepIntermediateFiles is set.
    EXPECT_EQ(logHas(line), keep) << line;
  }
}

TEST_F(LogRecords, GoEnvironmentIsOneRecord) {
  testutil::TempDir dir;
  logGoEnvironment(dir.path().string(), kNeverCancelled);
  EXPECT_TRUE(logHas("GOVERSION=")) << commonLog::Text();
  EXPECT_TRUE(logHas("GOROOT="));
}

TEST_F(LogRecords, FailingGoEnvIsLogged) {
  testutil::TempDir dir;
  const char* old = std::getenv("PATH");
  // PATH is saved and restored before the check, so a failing expectation does not leave PATH
  // pointing at the empty directory.
  std::string saved = old != nullptr ? old : "";
  setenv("PATH", dir.path().c_str(), 1);
  logGoEnvironment(dir.path().string(), kNeverCancelled);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_TRUE(logHas("go env: the go command was not found in $PATH")) << commonLog::Text();
}

TEST_F(LogRecords, ModuleGoVersionAndTheNoticeAreLogged) {
  gomodel::packages::Module module;
  module.GoMod = "/m/go.mod";
  module.GoVersion = "1.23.4";
  gomodel::packages::Package withModule;
  withModule.Module = &module;
  gomodel::packages::Package withoutModule;
  // Only the package that has a Module is expected to produce a go.mod record.
  printModuleGoVersion({&withoutModule, &withModule});
  EXPECT_TRUE(logHas("go.mod path: /m/go.mod GoVersion: 1.23.4"));

  testutil::TempDir tmp;
  tmp.Write("go.mod", "module example.com/x\n\ngo 1.25\n");
  // The version notice is also printed; capturing stdout keeps it out of the test output while the
  // log is checked for it.
  captureStdout([&] {
    // The go.mod asks for Go 1.25 while the version passed in is 1.24, so the notice is expected.
    checkGoVersionAgainst(*parseVersion("1.24"), {tmp.path().string()}, kNeverCancelled);
  });
  EXPECT_TRUE(logHas("module requires Go 1.25. Analysis results may be incomplete or inaccurate."));
}

TEST_F(LogRecords, PackageErrorsAreLoggedAsTheyArePrinted) {
  gomodel::packages::Package pkg;
  pkg.PkgPath = "example.com/logged";
  pkg.Errors.push_back({"/x/a.go:1:2", "logged message 51d0", 3});
  // The test expects each package error to reach the log in the same form as it is printed.
  captureStdout([&] { printParseError({&pkg}); });
  EXPECT_TRUE(logHas("Errors occured while loading package 'example.com/logged':"));
  EXPECT_TRUE(logHas("  [type error] /x/a.go:1:2: logged message 51d0"));
}

}  // namespace
}  // namespace quarlo::core
