// SIGINT at moments spread over a whole run of the installed executable,
// loading and analysis alike, each run checked for what a user and the next
// run see: the exit code of a finished or an interrupted run, no crash, a
// report that is either the old one or a whole new one (marked when the
// analysis was cut short), and a result cache that never gives a result
// other than a fresh run's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kExitInterrupted = 5;
constexpr const char* kOldReport = "the report of an earlier run";

class InterruptSoak : public ::testing::Test {
 protected:
  void SetUp() override {
    project_.Write("go.mod", "module example.com/p\n\ngo 1.22\n");
    // Sixty files in six packages: a run long enough that signals fall into
    // loading, into the analysis and after it.
    for (int pkg = 0; pkg < 6; ++pkg) {
      for (int f = 0; f < 10; ++f) {
        std::string name = "f" + std::to_string(f);
        project_.Write("p" + std::to_string(pkg) + "/" + name + ".go",
                       "package p" + std::to_string(pkg) + "\n\nfunc " + name +
                           "(x, y int) bool {\n\tif x > y && x > y {\n\t\treturn x == x\n\t}\n"
                           "\treturn y != y\n}\n");
      }
    }
  }
  testutil::ProcessOptions options() const {
    testutil::ProcessOptions options;
    options.workingDir = work_.path().string();
    options.env = testutil::IsolatedHome(home_.path().string());
    return options;
  }
  testutil::ProcessResult analyze(const testutil::ProcessOptions& options) {
    return testutil::RunProcess({testutil::BinPath("quarlo-golang"), "analyze",
                                 project_.path().string(), "-j", "2", "-o", report().string()},
                                options);
  }
  fs::path report() const { return work_.path() / "report.json"; }

  testutil::TempDir project_, work_, home_;
};

TEST_F(InterruptSoak, EveryMomentEndsInAWholeReportOrNone) {
  // The reference: what an uninterrupted run without the cache reports. The
  // second of two such runs (the first one fills the go command's caches)
  // gives the length of a run, over which the moments are spread.
  std::vector<std::string> noCache = {testutil::BinPath("quarlo-golang"),
                                      "analyze",
                                      project_.path().string(),
                                      "--no-cache",
                                      "-o",
                                      report().string()};
  ASSERT_EQ(testutil::RunProcess(noCache, options()).exitCode, 0);
  auto started = std::chrono::steady_clock::now();
  testutil::ProcessResult reference = testutil::RunProcess(noCache, options());
  auto length = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  ASSERT_EQ(reference.exitCode, 0) << reference.out << reference.err;
  std::string full = testutil::ReadFile(report());
  size_t warnings = nlohmann::json::parse(full)["warnings"].size();
  ASSERT_GT(warnings, 60u);

  int finished = 0, beforeRun = 0, interrupted = 0, partial = 0;
  constexpr int kMoments = 32;
  for (int i = 0; i < kMoments; ++i) {
    // From the first milliseconds to twice the reference's length, since a
    // run of its own may take longer on a busy machine.
    auto delay = std::chrono::milliseconds(10) + length * 2 * i / (kMoments - 1);
    SCOPED_TRACE("SIGINT after " + std::to_string(delay.count()) + " ms");
    std::ofstream(report()) << kOldReport;
    fs::remove_all(home_.path() / "cache" /
                   "quarlo-golang");  // each run a first run, so that it loads
    testutil::ProcessOptions stopped = options();
    stopped.interruptAfter = delay;
    testutil::ProcessResult r = analyze(stopped);
    EXPECT_THAT(r.err, Not(HasSubstr("Trace:")));
    std::string written = testutil::ReadFile(report());
    if (r.exitCode == 0) {
      ++finished;
      EXPECT_EQ(written, full);  // the signal came after the report was written
      continue;
    }
    if (r.exitCode == 128 + SIGINT) {
      // The signal came before the run set up its handling (while the
      // process started or read its settings), and ended the process as it
      // ends any program: nothing may have been written then.
      ++beforeRun;
      EXPECT_EQ(written, kOldReport);
      continue;
    }
    ASSERT_EQ(r.exitCode, kExitInterrupted) << r.out << r.err;
    ++interrupted;
    if (written == kOldReport) {
      EXPECT_THAT(r.out, HasSubstr("no report was written"));
    } else {
      ++partial;
      nlohmann::json parsed = nlohmann::json::parse(written, nullptr, false);
      ASSERT_FALSE(parsed.is_discarded()) << "a half-written report";
      EXPECT_EQ(parsed.value("interrupted", false), true);
      EXPECT_LE(parsed["warnings"].size(), warnings);
    }
    // Whatever the interrupted run left in the cache, the next run reports
    // what a fresh run does.
    testutil::ProcessResult next = analyze(options());
    ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_EQ(testutil::ReadFile(report()), full);
  }
  // The moments must have covered both kinds of ending, or the test says
  // little; the run's length on this machine decides how many of each.
  EXPECT_GT(interrupted, 0);
  RecordProperty("interrupted", interrupted);
  RecordProperty("finished", finished);
  RecordProperty("partial", partial);
  RecordProperty("before the run", beforeRun);
}

}  // namespace
}  // namespace quarlo
