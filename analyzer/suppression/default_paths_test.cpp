/*
 * Tests FilteredReportName over a table of report paths, and both default paths from inside a
 * temporary working directory, first present and then removed. The fixture keeps a descriptor of
 * the starting directory and returns to it with fchdir in TearDown, so a test that changes
 * directory leaves later tests unaffected.
 */
#include "analyzer/suppression/default_paths.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/testutil/temp_dir.h"

namespace quarlo::suppression {
namespace {

using ::testing::HasSubstr;

TEST(FilteredReportName, PutsFilteredBeforeTheLastExtension) {
  struct Case {
    std::string report;
    std::string want;
  };
  const Case cases[] = {
      {"out/Veltrix.json", "Veltrix.filtered.json"},
      {"report", "report.filtered"},
      {"results.json", "results.filtered.json"},
      {"/abs/dir/a.b.json", "a.b.filtered.json"},
      {"dir.d/report", "report.filtered"},
      {"dir/report.json/", "report.filtered.json"},
      {"report.", "report.filtered."},
  };
  // "dir.d/report" shows that a dot in a directory is not an extension, and "dir/report.json/"
  // that a trailing slash still yields the last name.
  for (const auto& c : cases) EXPECT_EQ(FilteredReportName(c.report), c.want) << c.report;
}

// A test that moves into a directory of its own and back.
class InWorkingDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holding the directory open lets TearDown return to it with fchdir even when the test has
    // changed directory.
    saved_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(saved_, 0);
  }
  void TearDown() override {
    EXPECT_EQ(fchdir(saved_), 0);
    close(saved_);
  }

  testutil::TempDir dir_;
  int saved_ = -1;
};

TEST_F(InWorkingDirectory, DefaultPathsLieInTheWorkingDirectory) {
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  // The expected directory is read back from the process rather than taken from dir_.path(), so it
  // has the same form as the one getcwd returns.
  const std::string cwd = std::filesystem::current_path().string();

  DefaultPathResult suppressFile = GetDefaultOutputSuppressionFilePath();
  ASSERT_EQ(suppressFile.error, nullptr) << suppressFile.error->Error();
  EXPECT_EQ(suppressFile.path, cwd + "/suppress_file.suppress.json");

  // Not next to the report, wherever that is.
  DefaultPathResult filtered = GetDefaultFilteredReportPath("/elsewhere/out/results.json");
  ASSERT_EQ(filtered.error, nullptr) << filtered.error->Error();
  EXPECT_EQ(filtered.path, cwd + "/results.filtered.json");
}

TEST_F(InWorkingDirectory, AWorkingDirectoryThatIsGoneFailsWithTheKind) {
  const std::filesystem::path gone = dir_.path() / "gone";
  ASSERT_TRUE(std::filesystem::create_directory(gone));
  ASSERT_EQ(chdir(gone.c_str()), 0);
  // With the working directory removed, getcwd fails with an error other than ERANGE, so
  // inWorkingDirectory gives up at once.
  ASSERT_EQ(rmdir(gone.c_str()), 0);

  const DefaultPathResult results[] = {GetDefaultOutputSuppressionFilePath(),
                                       GetDefaultFilteredReportPath("results.json")};
  for (const auto& result : results) {
    EXPECT_EQ(result.path, "");
    ASSERT_NE(result.error, nullptr);
    EXPECT_EQ(result.error->Kind(),
              analyzerErrors::ErrorKind::Suppression_DefaultPathDefindingError);
    // This kind carries exit code 3.
    EXPECT_EQ(result.error->GetExitCode(), 3);
    EXPECT_EQ(result.error->Message(),
              "An error occurred when defining the default path for saving the resulting file");
    ASSERT_NE(result.error->ConcreteError(), nullptr);
    // The full error text carries the cause's getcwd text after a line break.
    EXPECT_THAT(result.error->Error(), HasSubstr("file:\ngetcwd"));
  }
}

}  // namespace
}  // namespace quarlo::suppression
