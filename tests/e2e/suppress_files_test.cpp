// Suppress files applied by the analyze command of the built executable: by
// the flag and as the project's default, across edits, and refused when broken.
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "analyzer/report/report_reader.h"
#include "analyzer/suppression/path_names.h"
#include "analyzer/suppression/suppression_file.h"
#include "analyzer/suppression/warning_keys.h"
#include "tests/e2e/v8001_module.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using e2e::kA;
using e2e::kB;

// Found is a warning as a test compares it: code, file base name and line.
using Found = std::tuple<std::string, std::string, uint64_t>;

// Fixture for the suppress-file tests: it builds module m under a scratch work directory with kA
// and kB as a.go and b.go, and gives every run an isolated home. analyze runs the executable on
// it, found reduces the report to comparable triples, and suppressFile turns chosen warnings of
// the current report into a suppress file. BrokenSuppressFile reuses all of this.
class SuppressFiles : public ::testing::Test {
 protected:
  SuppressFiles() {
    project_ = work_.path() / "m";
    work_.Write("m/go.mod", "module example.com/m\n\ngo 1.22\n");
    work_.Write("m/a.go", kA);
    work_.Write("m/b.go", kB);
    // Creates out/ before any run so the report's directory already exists. BrokenSuppressFile
    // counts this directory's entries, and UnreadableFileStopsTheRun checks that no report appears
    // in it.
    fs::create_directories(report().parent_path());
    options_.workingDir = work_.path().string();
    options_.env = testutil::IsolatedHome(home_.path().string());
  }

  // analyze runs the product on the fixture with extra arguments, writing the
  // report to report().
  testutil::ProcessResult analyze(std::vector<std::string> extra = {}) const {
    // Runs with one thread, through -j 1, and writes the report to the fixed path report().
    std::vector<std::string> argv{testutil::BinPath("quarlo-golang"),
                                  "analyze",
                                  project_.string(),
                                  "-j",
                                  "1",
                                  "-o",
                                  report().string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return testutil::RunProcess(argv, options_);
  }
  fs::path report() const { return work_.path() / "out" / "r.json"; }

  // warnings reads the report and returns its warnings.
  std::vector<report::JsonWarning> warnings() const {
    report::JsonReportResult r = report::ReadJSONReport(report().string());
    // The streamed message is evaluated only when the expectation fails, so Error() is called only
    // on a non-null error.
    EXPECT_EQ(r.error, nullptr) << r.error->Error();
    // A report with no warnings field counts as having no warnings.
    return r.report.warnings.value_or(std::vector<report::JsonWarning>{});
  }
  std::set<Found> found() const {
    std::set<Found> out;
    for (const report::JsonWarning& w : warnings()) {
      // Only each warning's first position is compared.
      const report::JsonWarningPosition& p = w.positions->front();
      // The base name keeps the triple independent of the scratch directory's path, which differs
      // on every run.
      out.emplace(w.code, std::string(suppression::BaseName(p.file)), p.line);
    }
    return out;
  }

  // suppressFile writes to path a suppress file listing the warnings of the
  // current report on the given lines of a.go.
  void suppressFile(const fs::path& path, const std::set<uint64_t>& linesOfA) const {
    suppression::SuppressionFile file;
    for (const report::JsonWarning& w : warnings()) {
      const report::JsonWarningPosition& p = w.positions->front();
      // Keeps only a.go warnings on the requested lines; every other warning stays out of the
      // file.
      if (std::string(suppression::BaseName(p.file)) != "a.go" || !linesOfA.contains(p.line))
        continue;
      suppression::JsonKey key = suppression::jsonWarningKey(w);
      // ASSERT inside a void helper returns from suppressFile only, and the calling test then
      // continues with a recorded failure.
      ASSERT_EQ(key.outcome, suppression::JsonKey::Outcome::kKey);
      file.warnings.push_back(key.key);
    }
    // Fails when a requested line has no warning. For example, {4, 9} must select exactly two
    // warnings of a.go.
    ASSERT_EQ(file.warnings.size(), linesOfA.size());
    // Write takes a path relative to work_, so path must lie below the work directory.
    work_.Write(fs::relative(path, work_.path()).string(),
                suppression::encodeSuppressionFile(file));
  }

  // analyzeOk runs analyze, which must succeed, and returns the warnings found.
  std::set<Found> analyzeOk(std::vector<std::string> extra = {}) const {
    testutil::ProcessResult r = analyze(std::move(extra));
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return found();
  }

  testutil::TempDir work_;
  testutil::TempDir home_;
  fs::path project_;
  testutil::ProcessOptions options_;
};

// The V8001 warnings a cold run finds in kA and kB: three in a.go and one in b.go.
const std::set<Found> kAll = {
    {"V8001", "a.go", 4}, {"V8001", "a.go", 6}, {"V8001", "a.go", 9}, {"V8001", "b.go", 3}};

TEST_F(SuppressFiles, FlagAndProjectDefaultHideExactlyTheListedWarnings) {
  ASSERT_EQ(analyzeOk(), kAll);
  fs::path listed = work_.path() / "s.json";
  suppressFile(listed, {4, 9});
  const std::set<Found> rest = {{"V8001", "a.go", 6}, {"V8001", "b.go", 3}};

  EXPECT_EQ(analyzeOk({"-s", listed.string()}), rest);

  // Under this name in the project directory, the file applies without any flag.
  fs::copy_file(listed, project_ / "suppress_file.suppress.json");
  EXPECT_EQ(analyzeOk(), rest);

  // The flag replaces the project's default file.
  fs::path none = work_.path() / "none.json";
  // A file holding only a version suppresses nothing. Getting kAll back shows the project's
  // default file is not applied alongside the flag's file.
  work_.Write("none.json", R"({"version": 2})");
  EXPECT_EQ(analyzeOk({"-s", none.string()}), kAll);
}

TEST_F(SuppressFiles, EditsAboveKeepAWarningSuppressedAndEditsOfItsLineBringItBack) {
  ASSERT_EQ(analyzeOk(), kAll);
  fs::path listed = work_.path() / "s.json";
  suppressFile(listed, {9});

  // Two lines inserted above: line 9 moves to 11 and stays suppressed, while
  // the warnings that are not listed move with it.
  std::string moved = kA;
  moved.insert(moved.find("func f"), "// a comment\n\n");
  work_.Write("m/a.go", moved);
  EXPECT_EQ(analyzeOk({"-s", listed.string()}),
            (std::set<Found>{{"V8001", "a.go", 6}, {"V8001", "a.go", 8}, {"V8001", "b.go", 3}}));

  // The warning's own line changed: it is a new warning.
  std::string edited = moved;
  edited.replace(edited.find("return z < z"), 12, "return z < z // edited");
  work_.Write("m/a.go", edited);
  EXPECT_EQ(analyzeOk({"-s", listed.string()}), (std::set<Found>{{"V8001", "a.go", 6},
                                                                 {"V8001", "a.go", 8},
                                                                 {"V8001", "a.go", 11},
                                                                 {"V8001", "b.go", 3}}));
}

struct BrokenCase {
  std::string name;
  // Holds the text the error output must contain.
  std::string text;  // the file's content; empty for a directory in its place
  std::string detail;
};

// Parameterised over BrokenCase, with the same fixture as SuppressFiles.
class BrokenSuppressFile : public SuppressFiles,
                           public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSuppressFile, StopsTheRunAndKeepsTheOldReport) {
  const BrokenCase& c = GetParam();
  fs::path bad = work_.path() / "bad.json";
  if (c.text.empty()) {
    fs::create_directory(bad);
  } else {
    work_.Write("bad.json", c.text);
  }
  // An earlier report that a refused run must leave untouched.
  work_.Write("out/r.json", "the report of an earlier run");
  testutil::ProcessResult r = analyze({"-s", bad.string()});
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  EXPECT_THAT(r.err,
              HasSubstr("An error occurred when reading \"" + bad.string() + "\" suppress file"));
  EXPECT_THAT(r.err, HasSubstr(c.detail));
  EXPECT_THAT(r.out, Not(HasSubstr("Starting analysis")));
  EXPECT_EQ(testutil::ReadFile(report()), "the report of an earlier run");
  // A single entry in out/ means the refused run left nothing beside the old report.
  EXPECT_EQ(std::distance(fs::directory_iterator(report().parent_path()), fs::directory_iterator()),
            1);
}

// The last argument names each instance after its case, for example
// Files/BrokenSuppressFile.Directory.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSuppressFile,
    ::testing::Values(
        BrokenCase{"NotJson", "CodeCurrent = 1\n",
                   "the suppression file has an incorrect format: parse error"},
        BrokenCase{"WrongTypes", R"({"version": 2, "warnings": [{"CodeCurrent": "x"}]})",
                   "\"warnings[0].CodeCurrent\" holds a string where a signed 32-bit integer is "
                   "expected"},
        BrokenCase{"NoVersion", R"({"warnings": []})",
                   "the suppression file has an incorrect format"},
        BrokenCase{"Directory", "", "is a directory"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SuppressFiles, UnreadableFileStopsTheRun) {
  fs::path bad = work_.Write("bad.json", R"({"version": 2})");
  ::chmod(bad.c_str(), 0);
  options_.withoutReadOverride = true;
  testutil::ProcessResult r = analyze({"-s", bad.string()});
  if (r.exitCode == testutil::kCannotDropReadOverride) GTEST_SKIP() << "cannot drop root's reads";
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  EXPECT_THAT(r.err,
              HasSubstr("An error occurred when reading \"" + bad.string() + "\" suppress file"));
  EXPECT_THAT(r.err, HasSubstr("permission denied"));
  // The run stops before writing anything, so no report exists in the fixture's empty out/.
  EXPECT_FALSE(fs::exists(report()));
}

TEST_F(SuppressFiles, BrokenProjectDefaultIsReportedAndPassedOver) {
  // A broken default file, unlike one given by -s, only produces a notice. The run goes on and
  // reports every warning.
  work_.Write("m/suppress_file.suppress.json", "not json");
  testutil::ProcessResult r = analyze();
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_THAT(r.err,
              HasSubstr("The default suppress file of the project is not applied. "
                        "An error occurred when reading \"" +
                        (project_ / "suppress_file.suppress.json").string() + "\" suppress file"));
  EXPECT_EQ(found(), kAll);
}

}  // namespace
}  // namespace quarlo
