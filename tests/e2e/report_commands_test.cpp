// The suppress and filter-suppressed commands of the built executable, on the
// report of a real analysis: the suppress file they write hides exactly the
// warnings it was made from, in later runs and in the report itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "analyzer/report/report_reader.h"
#include "analyzer/suppression/path_names.h"
#include "analyzer/suppression/suppression_file.h"
#include "tests/e2e/v8001_module.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using e2e::kA;
using e2e::kB;

// Fixture whose module under work_/m holds a.go and b.go; every run uses work_ as its working
// directory and home_ as an isolated home, and the tests below assert that analyzing the module
// gives four warnings, three in a.go and one in b.go.
class ReportCommands : public ::testing::Test {
 protected:
  // The project sits inside work_, so relative names such as "r.json" resolve there, and a file
  // copied into project_ lands where the executable looks for a project's default suppress file.
  ReportCommands() {
    project_ = work_.path() / "m";
    work_.Write("m/go.mod", "module example.com/m\n\ngo 1.22\n");
    work_.Write("m/a.go", kA);
    work_.Write("m/b.go", kB);
    options_.workingDir = work_.path().string();
    options_.env = testutil::IsolatedHome(home_.path().string());
  }

  // Prepends the executable's path to args, which is taken by value so the caller's vector is
  // untouched; stdin text goes into a per-call copy of options_, which keeps its own stdinText
  // unset.
  testutil::ProcessResult run(std::vector<std::string> args, std::string stdinText = "") const {
    args.insert(args.begin(), testutil::BinPath("quarlo-golang"));
    testutil::ProcessOptions options = options_;
    options.stdinText = std::move(stdinText);
    return testutil::RunProcess(args, options);
  }

  // analyze writes the report of the fixture to out and returns its warnings.
  std::vector<report::JsonWarning> analyze(const fs::path& out,
                                           std::vector<std::string> extra = {}) const {
    // Extra flags such as "-s file" are appended after -o; the exit check is non-fatal, so the
    // report is still read and a failed run shows up again as a parse error or a wrong count.
    std::vector<std::string> args{"analyze", project_.string(), "-j", "1", "-o", out.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    testutil::ProcessResult r = run(args);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return warningsOf(out);
  }

  // A report without a warnings array counts as having none; gtest builds the streamed message
  // only on failure, when error is non-null.
  static std::vector<report::JsonWarning> warningsOf(const fs::path& reportPath) {
    report::JsonReportResult r = report::ReadJSONReport(reportPath.string());
    EXPECT_EQ(r.error, nullptr) << r.error->Error();
    return r.report.warnings.value_or(std::vector<report::JsonWarning>{});
  }

  static std::vector<suppression::SuppressedWarning> entriesOf(const std::string& text) {
    suppression::SuppressionFileResult r = suppression::parseSuppressionFile(text);
    EXPECT_EQ(r.error, nullptr) << r.error->Error();
    return r.file.warnings;
  }

  // Expected stdout of suppress: summary(1, 2, "/w/s.json") gives "1/2 warnings have been
  // suppressed to a file: \"/w/s.json\".\n".
  static std::string summary(size_t suppressed, size_t total, const fs::path& output) {
    return std::to_string(suppressed) + "/" + std::to_string(total) +
           " warnings have been suppressed to a file: \"" + output.string() + "\".\n";
  }

  fs::path report() const { return work_.path() / "r.json"; }

  // Holds the project, the reports and the suppress files of one test, and is the working
  // directory of every run.
  testutil::TempDir work_;
  testutil::TempDir home_;
  fs::path project_;
  testutil::ProcessOptions options_;
};

// The suppress file hides all four warnings whether it is passed with -s or placed in the project
// under the default name, with no flag.
TEST_F(ReportCommands, SuppressFileHidesTheWarningsByFlagAndAsProjectDefault) {
  ASSERT_EQ(analyze(report()).size(), 4u);
  fs::path listed = work_.path() / "s.json";
  testutil::ProcessResult s = run({"suppress", report().string(), "-o", listed.string()});
  EXPECT_EQ(s.exitCode, 0) << s.err;
  EXPECT_EQ(s.out, summary(4, 4, listed));
  EXPECT_EQ(entriesOf(testutil::ReadFile(listed)).size(), 4u);

  EXPECT_TRUE(analyze(work_.path() / "again.json", {"-s", listed.string()}).empty());
  fs::copy_file(listed, project_ / "suppress_file.suppress.json");
  EXPECT_TRUE(analyze(work_.path() / "default.json").empty());
}

// With no -o the suppress file is named suppress_file.suppress.json in the working directory, and
// the relative "r.json" is resolved against that directory too.
TEST_F(ReportCommands, SuppressWithoutOutputWritesIntoTheWorkingDirectory) {
  analyze(report());
  testutil::ProcessResult s = run({"suppress", "r.json"});
  EXPECT_EQ(s.exitCode, 0) << s.err;
  fs::path written = work_.path() / "suppress_file.suppress.json";
  EXPECT_EQ(s.out, summary(4, 4, written));
  EXPECT_EQ(entriesOf(testutil::ReadFile(written)).size(), 4u);
}

TEST_F(ReportCommands, FilterSuppressedRemovesTheSuppressedWarningsFromTheReport) {
  analyze(report());
  fs::path onlyB = work_.path() / "b.json";
  // "-f ::b.go" chooses only b.go's single warning, so filtering with this file leaves the three
  // warnings of a.go.
  ASSERT_EQ(run({"suppress", report().string(), "-o", onlyB.string(), "-f", "::b.go"}).exitCode, 0);
  fs::path filtered = work_.path() / "f.json";
  testutil::ProcessResult f =
      run({"filter-suppressed", report().string(), "-s", onlyB.string(), "-o", filtered.string()});
  EXPECT_EQ(f.exitCode, 0) << f.err;
  std::vector<report::JsonWarning> left = warningsOf(filtered);
  ASSERT_EQ(left.size(), 3u);
  for (const report::JsonWarning& w : left) {
    // Only the base name is compared, so the test holds however the report spells the file's
    // directory.
    EXPECT_EQ(suppression::BaseName(w.positions->front().file), "a.go");
  }

  // Without -o the filtered report goes to the working directory.
  f = run({"filter-suppressed", report().string(), "-s", onlyB.string()});
  EXPECT_EQ(f.exitCode, 0) << f.err;
  // The default output name comes from the input's name: r.json gives r.filtered.json.
  EXPECT_EQ(warningsOf(work_.path() / "r.filtered.json").size(), 3u);
}

// Each case lists -f values and how many warnings they choose; several filters add up, so
// "::a.go:4" (one) with "::b.go" (one) gives two, a rule code chooses its warnings, and an empty
// filter chooses all four.
TEST_F(ReportCommands, FiltersChooseTheWarningsThatAreSuppressed) {
  analyze(report());
  struct filterCase {
    std::vector<std::string> filters;
    size_t kept;
  };
  const filterCase cases[] = {
      {{"::a.go:4"}, 1}, {{"::a.go"}, 3}, {{"::a.go:4", "::b.go"}, 2},
      {{"V8001"}, 4},    {{"V8002"}, 0},  {{""}, 4},
  };
  int n = 0;
  for (const filterCase& c : cases) {
    fs::path out = work_.path() / ("filtered" + std::to_string(n++) + ".json");
    std::vector<std::string> args{"suppress", report().string(), "-o", out.string()};
    // Each filter goes in as its own -f flag.
    for (const std::string& f : c.filters) args.insert(args.end(), {"-f", f});
    testutil::ProcessResult s = run(args);
    EXPECT_EQ(s.exitCode, 0) << c.filters.front() << s.err;
    // The total printed equals the kept count, since the summary counts against the warnings the
    // filters chose, not all four in the report.
    EXPECT_EQ(s.out, summary(c.kept, c.kept, out)) << c.filters.front();
    EXPECT_EQ(entriesOf(testutil::ReadFile(out)).size(), c.kept) << c.filters.front();
  }

  // An unknown rule code fails flag parsing with exit code 2 and exactly this message on stderr.
  testutil::ProcessResult bad = run({"suppress", report().string(), "-f", "V9999"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err,
            "Parsing flags failed:\nInvalid 'filter' flag. \"V9999\" rule does not exist.\n");

  // A location that names no file is refused, not taken as a filter that
  // chooses nothing with a position.
  fs::path blank = work_.path() / "blank.json";
  // The last segment of "dir/ /" is blank, so the location names no file; the check must run
  // before anything is written, which the absence of blank.json confirms.
  bad = run({"suppress", report().string(), "-o", blank.string(), "-f", "::dir/ /"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_THAT(bad.err, HasSubstr("\"dir/ /\". The golang file name is expected."));
  EXPECT_FALSE(fs::exists(blank));
}

// The first warning has no navigation block and the second has one; only the second is written,
// and skipping one makes the exit code 1 while the summary reads 1/2.
TEST_F(ReportCommands, WarningsWithoutLineHashesAreSkippedWithExitCode1) {
  work_.Write(
      "hand.json",
      "{\"version\":3,\"warnings\":["
      "{\"code\":\"V8001\",\"level\":1,\"message\":\"m\",\"positions\":[{\"file\":\"a.go\","
      "\"line\":3}]},"
      "{\"code\":\"V8001\",\"level\":1,\"message\":\"m\",\"positions\":[{\"file\":\"a.go\","
      "\"line\":4,\"navigation\":{\"previousLine\":1,\"currentLine\":2,\"nextLine\":3}}]}]}");
  fs::path out = work_.path() / "s.json";
  testutil::ProcessResult s = run({"suppress", "hand.json", "-o", out.string()});
  EXPECT_EQ(s.exitCode, 1) << s.err;
  EXPECT_EQ(s.out, summary(1, 2, out));
  EXPECT_EQ(entriesOf(testutil::ReadFile(out)).size(), 1u);
}

TEST_F(ReportCommands, StandardStreamsCarryOnlyTheDocuments) {
  analyze(report());
  std::string reportText = testutil::ReadFile(report());
  fs::path listed = work_.path() / "s.json";
  ASSERT_EQ(run({"suppress", report().string(), "-o", listed.string()}).exitCode, 0);

  // "-" reads the report from stdin and "-o -" writes the document to stdout; empty stderr and a
  // leading "{" show that stdout carries nothing but the document.
  testutil::ProcessResult s = run({"suppress", "-", "-o", "-"}, reportText);
  EXPECT_EQ(s.exitCode, 0) << s.err;
  EXPECT_EQ(s.err, "");
  EXPECT_EQ(entriesOf(s.out), entriesOf(testutil::ReadFile(listed)));
  EXPECT_EQ(s.out.substr(0, 1), "{");

  testutil::ProcessResult f =
      run({"filter-suppressed", "-", "-s", listed.string(), "-o", "-"}, reportText);
  EXPECT_EQ(f.exitCode, 0) << f.err;
  report::JsonReportResult parsed = report::ParseJSONReport(f.out, "standard output");
  ASSERT_EQ(parsed.error, nullptr) << parsed.error->Error() << f.out;
  ASSERT_TRUE(parsed.report.warnings.has_value());
  EXPECT_TRUE(parsed.report.warnings->empty());

  // With the report on stdin there is no file name to derive a default output from, so the command
  // refuses with exit code 2.
  testutil::ProcessResult noOutput =
      run({"filter-suppressed", "-", "-s", listed.string()}, reportText);
  EXPECT_EQ(noOutput.exitCode, 2);
  EXPECT_THAT(noOutput.err, HasSubstr("When sending a report to stdin, you must explicitly specify "
                                      "where to output the filtered result."));
}

TEST_F(ReportCommands, UnreadableReportFailsWithExitCode2) {
  work_.Write("broken.json", "{\"version\":");
  // Truncated JSON fails with exit code 2 and names the report by its absolute path, and no
  // suppress file is created.
  testutil::ProcessResult s = run({"suppress", "broken.json", "-o", "s.json"});
  EXPECT_EQ(s.exitCode, 2);
  EXPECT_THAT(s.err, HasSubstr("An error occurred when reading \"" +
                               (work_.path() / "broken.json").string() + "\" report"));
  EXPECT_FALSE(fs::exists(work_.path() / "s.json"));
}

TEST_F(ReportCommands, NoWorkingDirectoryForTheDefaultOutputExitsWith3) {
  analyze(report());
  fs::path listed = work_.path() / "s.json";
  ASSERT_EQ(run({"suppress", report().string(), "-o", listed.string()}).exitCode, 0);
  const std::vector<std::string> commands[] = {
      {"suppress", report().string()},
      {"filter-suppressed", report().string(), "-s", listed.string()},
  };
  for (const std::vector<std::string>& args : commands) {
    // The shell leaves a directory that it has removed as the working one.
    std::string line = "mkdir gone && cd gone && rmdir ../gone && exec \"$0\"";
    for (size_t i = 0; i < args.size(); ++i) line += " \"$" + std::to_string(i + 1) + "\"";
    std::vector<std::string> argv{"/bin/sh", "-c", line, testutil::BinPath("quarlo-golang")};
    argv.insert(argv.end(), args.begin(), args.end());
    testutil::ProcessResult r = testutil::RunProcess(argv, options_);
    // A working directory that no longer exists leaves no place for the default output, which ends
    // with exit code 3 for both commands.
    EXPECT_EQ(r.exitCode, 3) << args[0] << r.err;
    EXPECT_THAT(r.err, ::testing::StartsWith("An error occurred when defining the default path "
                                             "for saving the resulting file"))
        << args[0];
  }
}

}  // namespace
}  // namespace quarlo
