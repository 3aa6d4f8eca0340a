// RunAnalysis from the settings to the report: empty projects, excluded
// files, a report path that cannot be written, and the fallback report when
// the report cannot be written where it was asked for.
#include "analyzer/core/run_analysis.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/core/paths.h"
#include "analyzer/core/runner.h"
#include "analyzer/core/stdout_capture_test_util.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

using analyzerErrors::ErrorKind;
using ::testing::HasSubstr;

// The whole text of a report without warnings. Tests compare entire files against it, so any
// change to the report's layout or indentation must be made here as well.
constexpr const char* kEmptyReport = "{\n  \"version\": 3,\n  \"warnings\": []\n}";

// TearDown drops the process-wide Config after every test. Each call of run installs a fresh one,
// so no setting carries over from one test to the next.
class RunAnalysisTest : public ::testing::Test {
 protected:
  void TearDown() override { config::ResetConfigForTesting(); }

  // run analyses project with the report at output and returns what it printed;
  // rules, when given, replace the registry's.
  std::string run(const std::string& project, const std::string& output,
                  RuleSource rules = nullptr) {
    // A new Config is built on every call. One thread keeps the progress lines in a fixed order.
    // RunOptions is built from two fields only, so useResultCache keeps its default of false and
    // these runs never touch the user's result cache.
    auto config = std::make_unique<config::Config>();
    config->ProjectRootDir = project;
    config->AnalysisOutput = output;
    config->AnalysisThreads = 1;
    config::SetConfig(std::move(config));
    // The outcome goes into a member rather than being returned, because run already returns the
    // captured standard output. Tests read both afterwards.
    return captureStdout([&] {
      outcome_ = RunAnalysisWith({testutil::BinPath(FrontendExecutableName), std::move(rules)});
    });
  }

  testutil::TempDir dir_;
  AnalysisOutcome outcome_;
};

// Resolves a testdata directory to an absolute path. The optional is dereferenced without a check,
// so absolutePath must succeed for every fixture used here.
std::string fixture(const std::string& name) {
  return *absolutePath(testutil::SourcePath("analyzer/core/testdata/" + name));
}

TEST_F(RunAnalysisTest, ProjectWithoutGoModWritesAnEmptyReport) {
  // The report goes into a fresh temporary directory, so it can be written and the run keeps
  // AnalysisOutput as given.
  std::string report = (dir_.path() / "report.json").string();
  std::string out = run(fixture("noModule"), report);
  EXPECT_EQ(outcome_.error, nullptr) << outcome_.error->Error();
  EXPECT_FALSE(outcome_.hasAnyWarnings);
  EXPECT_THAT(out, HasSubstr("Starting analysis of 0 file(s) using 1 thread(s)...\n"));
  EXPECT_EQ(testutil::ReadFile(report), kEmptyReport);
  EXPECT_EQ(config::GetConfig()->AnalysisOutput, report);
}

// runGenerated holds only a generated file. Everything is excluded, so the run ends with
// NoFilesToAnalyzeError and never creates the report file.
TEST_F(RunAnalysisTest, AllFilesGeneratedEndsWithoutReport) {
  std::string report = (dir_.path() / "report.json").string();
  run(fixture("runGenerated"), report);
  ASSERT_TRUE(analyzerErrors::ContainsKind(outcome_.error, ErrorKind::NoFilesToAnalyzeError));
  EXPECT_THAT(outcome_.error->Error(),
              HasSubstr("All files have been excluded from the analysis."));
  EXPECT_FALSE(std::filesystem::exists(report));
}

// The directory still exists when the output path is checked before loading. The rule source
// removes it during the run, so only the final write fails and the fallback path is used.
TEST_F(RunAnalysisTest, ReportIntoARemovedDirectoryGoesToTheFallbackPath) {
  testutil::TempDir state;
  // XDG_STATE_HOME points the fallback reports into a temporary directory, so the test never
  // writes into the user's state directory. It is unset right after the run.
  setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  std::filesystem::path gone = dir_.path() / "gone";
  std::filesystem::create_directory(gone);
  std::string report = (gone / "Veltrix.json").string();
  // The directory is there when the run starts and goes while files are analysed.
  RuleSource removesTheDirectory = [gone] {
    std::filesystem::remove_all(gone);
    return std::vector<std::unique_ptr<analysis::Rule>>{};
  };
  std::string out = run(fixture("runFiles"), report, removesTheDirectory);
  unsetenv("XDG_STATE_HOME");

  // The fallback write succeeds, yet the run still reports an OutputPathError that names the
  // original directory.
  ASSERT_TRUE(analyzerErrors::ContainsKind(outcome_.error, ErrorKind::OutputPathError));
  EXPECT_THAT(outcome_.error->Error(), HasSubstr("gone"));
  // The run overwrites Config.AnalysisOutput with the path it actually used, which is how the test
  // finds the fallback file.
  std::string fallback = config::GetConfig()->AnalysisOutput;
  EXPECT_TRUE(fallback.starts_with(state.path().string() + "/Veltrix LLC/quarlo-golang/reports/"))
      << fallback;
  EXPECT_TRUE(fallback.ends_with(".json"));
  EXPECT_EQ(testutil::ReadFile(fallback), kEmptyReport);
  EXPECT_THAT(out, HasSubstr("The analysis report is saved at the following path: " + fallback));
}

// An unwritable report path stops the run before loading, so nothing is printed and no report is
// written. The first name is 300 characters plus ".json", longer than common file name limits; the
// second has a missing parent directory.
TEST_F(RunAnalysisTest, ReportPathThatCannotBeWrittenEndsTheRunBeforeLoading) {
  struct {
    std::string report;
    std::string reason;
  } cases[] = {
      {(dir_.path() / (std::string(300, 'r') + ".json")).string(), "file name too long"},
      {(dir_.path() / "gone" / "Veltrix.json").string(), "no such file or directory"},
  };
  for (const auto& c : cases) {
    std::string out = run(fixture("runFiles"), c.report);
    ASSERT_TRUE(analyzerErrors::ContainsKind(outcome_.error, ErrorKind::OutputPathError))
        << c.report;
    EXPECT_EQ(outcome_.error->Error(),
              "The analysis report cannot be written: open " + c.report + ": " + c.reason);
    EXPECT_FALSE(outcome_.reportWritten);
    EXPECT_EQ(out, "") << c.report;  // not even "Preparing analysis context..."
    // Each case starts from no Config, just as a separate test would.
    config::ResetConfigForTesting();
  }
}

// Opening /dev/full succeeds but every write to it fails with "no space left on device". The
// failure therefore appears only when the report is written, and the fallback file name starts
// with the original base name followed by "_".
TEST_F(RunAnalysisTest, ReportRefusedByItsDeviceGoesToTheFallbackPath) {
  testutil::TempDir state;
  setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  std::string out = run(fixture("noModule"), "/dev/full");
  unsetenv("XDG_STATE_HOME");

  ASSERT_TRUE(analyzerErrors::ContainsKind(outcome_.error, ErrorKind::OutputPathError));
  EXPECT_EQ(outcome_.error->Error(), "write /dev/full: no space left on device");
  // True because the fallback report was written, even though the run still returns the write
  // error.
  EXPECT_TRUE(outcome_.reportWritten);
  std::string fallback = config::GetConfig()->AnalysisOutput;
  EXPECT_TRUE(
      fallback.starts_with(state.path().string() + "/Veltrix LLC/quarlo-golang/reports/full_"))
      << fallback;
  EXPECT_EQ(testutil::ReadFile(fallback), kEmptyReport);
  EXPECT_THAT(out, HasSubstr("The analysis report is saved at the following path: " + fallback));
}

}  // namespace
}  // namespace quarlo::core
