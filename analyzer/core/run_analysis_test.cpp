// RunAnalysis from the settings to the report: empty projects, excluded
// files, and the fallback report when the report's directory is gone.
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

constexpr const char* kEmptyReport = "{\n  \"version\": 3,\n  \"warnings\": []\n}";

class RunAnalysisTest : public ::testing::Test {
 protected:
  void TearDown() override { config::ResetConfigForTesting(); }

  // run analyses project with the report at output and returns what it printed.
  std::string run(const std::string& project, const std::string& output) {
    auto config = std::make_unique<config::Config>();
    config->ProjectRootDir = project;
    config->AnalysisOutput = output;
    config->AnalysisThreads = 1;
    config::SetConfig(std::move(config));
    return captureStdout([&] {
      outcome_ = RunAnalysisWith({testutil::BinPath(FrontendExecutableName), nullptr});
    });
  }

  testutil::TempDir dir_;
  AnalysisOutcome outcome_;
};

std::string fixture(const std::string& name) {
  return *absolutePath(testutil::SourcePath("analyzer/core/testdata/" + name));
}

TEST_F(RunAnalysisTest, ProjectWithoutGoModWritesAnEmptyReport) {
  std::string report = (dir_.path() / "report.json").string();
  std::string out = run(fixture("noModule"), report);
  EXPECT_EQ(outcome_.error, nullptr) << outcome_.error->Error();
  EXPECT_FALSE(outcome_.hasAnyWarnings);
  EXPECT_THAT(out, HasSubstr("Starting analysis of 0 file(s) using 1 thread(s)...\n"));
  EXPECT_EQ(testutil::ReadFile(report), kEmptyReport);
  EXPECT_EQ(config::GetConfig()->AnalysisOutput, report);
}

TEST_F(RunAnalysisTest, AllFilesGeneratedEndsWithoutReport) {
  std::string report = (dir_.path() / "report.json").string();
  run(fixture("runGenerated"), report);
  ASSERT_TRUE(analyzerErrors::ContainsKind(outcome_.error, ErrorKind::NoFilesToAnalyzeError));
  EXPECT_THAT(outcome_.error->Error(),
              HasSubstr("All files have been excluded from the analysis."));
  EXPECT_FALSE(std::filesystem::exists(report));
}

TEST_F(RunAnalysisTest, ReportIntoARemovedDirectoryGoesToTheFallbackPath) {
  testutil::TempDir state;
  setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  std::string report = (dir_.path() / "gone" / "Veltrix.json").string();
  std::string out = run(fixture("noModule"), report);
  unsetenv("XDG_STATE_HOME");

  ASSERT_TRUE(analyzerErrors::ContainsKind(outcome_.error, ErrorKind::OutputPathError));
  EXPECT_THAT(outcome_.error->Error(), HasSubstr("gone"));
  std::string fallback = config::GetConfig()->AnalysisOutput;
  EXPECT_TRUE(fallback.starts_with(state.path().string() + "/Veltrix LLC/quarlo-golang/reports/"))
      << fallback;
  EXPECT_TRUE(fallback.ends_with(".json"));
  EXPECT_EQ(testutil::ReadFile(fallback), kEmptyReport);
  EXPECT_THAT(out, HasSubstr("The analysis report is saved at the following path: " + fallback));
}

}  // namespace
}  // namespace quarlo::core
