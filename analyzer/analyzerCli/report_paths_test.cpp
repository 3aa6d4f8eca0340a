/*
 * Tests how the report-path helpers treat relative and absolute paths when the working directory
 * is unknown, how reports are deduplicated, and where the default filtered output goes. Each table
 * case runs its check and compares the error text, with an empty string meaning success.
 */
#include "analyzer/analyzerCli/report_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/testutil/temp_dir.h"

namespace quarlo::analyzerCli {
namespace {

// A working directory that could not be determined.
WorkingDirectory unknownDir() {
  // An empty path paired with an error stands for a failed getcwd; for relative paths only the
  // error is consulted.
  return {"", analyzerErrors::NewError("getcwd: no such file or directory")};
}

TEST(ReportPaths, RelativePathsNeedTheWorkingDirectory) {
  testutil::TempDir dir;
  std::string report = dir.Write("r.json", "{}").string();
  struct pathCase {
    std::string name;
    std::function<analyzerErrors::Error()> check;
    std::string error;  // "" for success
  };
  std::string out;
  std::vector<std::string> paths;
  const pathCase cases[] = {
      {"RelativeOutput", [&] { return ValidateSuppressOutputFlag("s.json", unknownDir(), out); },
       "Invalid \"output\" flag. The path is incorrect: getcwd: no such file or directory"},
      {"AbsoluteOutput",
       [&] {
         // The surrounding spaces are trimmed before the absolute-path test, so this succeeds
         // without a working directory.
         return ValidateSuppressOutputFlag(" " + dir.path().string() + "/s.json ", unknownDir(),
                                           out);
       },
       ""},
      {"StandardOutput", [&] { return ValidateSuppressOutputFlag("-", unknownDir(), out); }, ""},
      {"AbsoluteReport", [&] { return ResolveReportPaths({report}, unknownDir(), paths); }, ""},
      {"RelativeFilteredOutput",
       [&] { return ResolveFilteredOutputPath("f.json", report, unknownDir(), out); },
       "The output path is incorrect: getcwd: no such file or directory"},
      {"FilteredToStandardOutput",
       [&] { return ResolveFilteredOutputPath("/dev/stdout", "-", unknownDir(), out); }, ""},
  };
  for (const pathCase& c : cases) {
    analyzerErrors::Error err = c.check();
    EXPECT_EQ(err == nullptr ? "" : err->Error(), c.error) << c.name;
  }
}

TEST(ReportPaths, ReportsAreDistinctAndTheFilteredReportGoesToTheWorkingDirectory) {
  testutil::TempDir dir;
  dir.Write("r.json", "{}");
  std::vector<std::string> paths;
  WorkingDirectory wd{dir.path().string(), nullptr};
  std::string report = (dir.path() / "r.json").string();
  // Repeated reports and both spellings of standard input collapse, keeping the first-seen order.
  ASSERT_EQ(ResolveReportPaths({report, "-", report, "/dev/stdin"}, wd, paths), nullptr);
  EXPECT_EQ(paths, (std::vector<std::string>{report, "-"}));
  std::string out;
  ASSERT_EQ(ResolveFilteredOutputPath(std::nullopt, report, wd, out), nullptr);
  // The default goes to the process's current directory, not to wd or to the report's directory.
  EXPECT_EQ(out, std::filesystem::current_path().string() + "/r.filtered.json");
}

}  // namespace
}  // namespace quarlo::analyzerCli
