/*
 * Tests the two suppression commands against real files in a temporary directory. Small builders
 * write report warnings and suppress files as JSON, and entry gives the suppress-file key that a
 * warningJSON warning with the same code, message and hash should produce. Table-driven cases
 * check the written entries, the summary line and allSuppressed. Failure cases check the error
 * kind, the message and that the output is left alone. Separate tests cover repeated runs, several
 * reports, standard output and FilterReportBySuppressFiles. Standard output is captured around
 * each ApplySuppression call because the command prints its summary there.
 */
#include "analyzer/suppression/report_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/logger/stdout.h"
#include "analyzer/report/report_reader.h"
#include "analyzer/suppression/suppression_file.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::suppression {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// warningJSON is one report warning at a.go whose line hashes are hash,
// hash+1 and hash+2; withHashes false leaves them out, so the warning has no key.
std::string warningJSON(const std::string& code, int level, const std::string& message, int hash,
                        bool falseAlarm = false, bool withHashes = true) {
  // The navigation object holds the three line hashes; leaving it out gives the warning nothing to
  // build a key from.
  std::string navigation = withHashes
                               ? ",\"navigation\":{\"previousLine\":" + std::to_string(hash) +
                                     ",\"currentLine\":" + std::to_string(hash + 1) +
                                     ",\"nextLine\":" + std::to_string(hash + 2) + "}"
                               : "";
  return "{\"code\":\"" + code + "\",\"level\":" + std::to_string(level) + ",\"message\":\"" +
         message + "\",\"positions\":[{\"file\":\"dir/a.go\",\"line\":3" + navigation + "}]" +
         (falseAlarm ? ",\"falseAlarm\":true" : "") + "}";
}

std::string reportJSON(const std::vector<std::string>& warnings) {
  std::string list;
  // A comma is put only between warnings, so an empty list gives "warnings":[].
  for (const std::string& w : warnings) list += (list.empty() ? "" : ",") + w;
  return "{\"version\":3,\"warnings\":[" + list + "]}";
}

SuppressedWarning entry(const std::string& code, const std::string& message, int hash) {
  // The braces follow the field order CodeCurrent, CodeNext, CodePrev. With hash 10 that gives
  // current 11, next 12 and previous 10, matching the currentLine, nextLine and previousLine that
  // warningJSON writes for 10. The file is the base name "a.go" of the report's "dir/a.go".
  return {hash + 1, hash + 2, hash, code, "a.go", message};
}

std::string suppressJSON(std::vector<SuppressedWarning> entries) {
  SuppressionFile f;
  f.warnings = std::move(entries);
  // Encoded the same way save writes it, so a test can compare this output byte for byte with what
  // the command writes.
  return encodeSuppressionFile(f);
}

// One run of ApplySuppression on a single report, with the entries and summary it should produce.
struct ApplyCase {
  std::string name;
  std::vector<std::string> reportWarnings;
  std::optional<std::vector<SuppressedWarning>> existing;  // the output file before the run
  std::optional<std::vector<SuppressionFileFilter>> filters;
  std::vector<SuppressedWarning> want;
  // The counts part of the summary, written as suppressed/total, such as "1/2".
  std::string summary;
  bool allSuppressed;
};

class ApplySuppressionTable : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplySuppressionTable, WritesTheEntriesAndTheSummary) {
  const ApplyCase& c = GetParam();
  testutil::TempDir dir;
  fs::path reportPath = dir.Write("r.json", reportJSON(c.reportWarnings));
  fs::path output = dir.path() / "out.suppress.json";
  // Without existing entries no file is written, so the command starts from a missing output file.
  if (c.existing) dir.Write("out.suppress.json", suppressJSON(*c.existing));

  ::testing::internal::CaptureStdout();
  ApplySuppressionResult result =
      ApplySuppression({reportPath.string()}, output.string(), c.filters);
  std::string out = ::testing::internal::GetCapturedStdout();

  // On failure the streamed message shows which error ended the command.
  ASSERT_EQ(result.error, nullptr) << result.error->Error();
  EXPECT_EQ(result.allSuppressed, c.allSuppressed);
  // The file is parsed back so the test compares entries, not formatting.
  SuppressionFileResult written = parseSuppressionFile(testutil::ReadFile(output));
  ASSERT_EQ(written.error, nullptr);
  EXPECT_EQ(written.file.warnings, c.want);
  // The path appears in double quotes, as the command's summary writes it.
  EXPECT_EQ(out,
            c.summary + " warnings have been suppressed to a file: \"" + output.string() + "\".\n");
}

// A filter naming only this one rule code, with its other two members left empty.
SuppressionFileFilter ruleFilter(const std::string& code) { return {{code}, {}, std::nullopt}; }

// NewFile expects sorted entries although the report lists V8002 first. The false-alarm case
// counts 0/0 and keeps only the old entry. In the extended-file case, V8001 is in both the file
// and the report but is written once. The case without hashes gives 1/2 and allSuppressed false.
// The filter case keeps V8001 and V8003 only. An empty report writes an empty list and reads 0/0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplySuppressionTable,
    ::testing::Values(
        ApplyCase{"NewFile",
                  {warningJSON("V8002", 1, "b", 20), warningJSON("V8001", 1, "a", 10)},
                  std::nullopt,
                  std::nullopt,
                  {entry("V8001", "a", 10), entry("V8002", "b", 20)},
                  "2/2",
                  true},
        ApplyCase{"AllFalseAlarmsKeepOnlyTheExistingEntries",
                  {warningJSON("V8001", 1, "a", 10, true), warningJSON("V8002", 1, "b", 20, true)},
                  std::vector<SuppressedWarning>{entry("V8003", "old", 30)},
                  std::nullopt,
                  {entry("V8003", "old", 30)},
                  "0/0",
                  true},
        ApplyCase{
            "ExistingFileIsExtendedAndEqualEntriesAppearOnce",
            {warningJSON("V8001", 1, "a", 10), warningJSON("V8002", 1, "b", 20)},
            std::vector<SuppressedWarning>{entry("V8003", "old", 30), entry("V8001", "a", 10)},
            std::nullopt,
            {entry("V8001", "a", 10), entry("V8002", "b", 20), entry("V8003", "old", 30)},
            "2/2",
            true},
        ApplyCase{
            "WarningWithoutLineHashesIsSkipped",
            {warningJSON("V8001", 1, "a", 10), warningJSON("V8002", 1, "b", 20, false, false)},
            std::nullopt,
            std::nullopt,
            {entry("V8001", "a", 10)},
            "1/2",
            false},
        ApplyCase{"FiltersKeepOnlySelectedWarnings",
                  {warningJSON("V8001", 1, "a", 10), warningJSON("V8002", 2, "b", 20),
                   warningJSON("V8003", 1, "c", 30)},
                  std::nullopt,
                  std::vector<SuppressionFileFilter>{ruleFilter("V8001"), ruleFilter("V8003")},
                  {entry("V8001", "a", 10), entry("V8003", "c", 30)},
                  "2/2",
                  true},
        ApplyCase{"EmptyReport", {}, std::nullopt, std::nullopt, {}, "0/0", true}),
    [](const auto& info) { return info.param.name; });

// The second run reads the first run's output as its existing entries and adds the same keys
// again, so the file must not change.
TEST(ApplySuppression, RunningTwiceLeavesTheOutputUnchanged) {
  testutil::TempDir dir;
  fs::path reportPath = dir.Write(
      "r.json", reportJSON({warningJSON("V8002", 1, "b", 20), warningJSON("V8001", 1, "a", 10)}));
  fs::path output = dir.path() / "twice.json";
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(ApplySuppression({reportPath.string()}, output.string(), std::nullopt).error, nullptr);
  std::string first = testutil::ReadFile(output);
  ASSERT_EQ(ApplySuppression({reportPath.string()}, output.string(), std::nullopt).error, nullptr);
  ::testing::internal::GetCapturedStdout();
  // The check on an empty first file keeps the equality from passing when nothing was written at
  // all.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(testutil::ReadFile(output), first);
}

// The warnings of both reports end up in one sorted file.
TEST(ApplySuppression, ReadsSeveralReportsIntoOneFile) {
  testutil::TempDir dir;
  fs::path r1 = dir.Write("r1.json", reportJSON({warningJSON("V8001", 1, "a", 10)}));
  fs::path r2 = dir.Write("r2.json", reportJSON({warningJSON("V8002", 1, "b", 20)}));
  fs::path output = dir.path() / "s.json";
  ::testing::internal::CaptureStdout();
  ApplySuppressionResult result =
      ApplySuppression({r1.string(), r2.string()}, output.string(), std::nullopt);
  ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(result.error, nullptr);
  EXPECT_EQ(parseSuppressionFile(testutil::ReadFile(output)).file.warnings,
            (std::vector<SuppressedWarning>{entry("V8001", "a", 10), entry("V8002", "b", 20)}));
}

TEST(ApplySuppression, StandardOutputGetsTheDocumentAndNothingElse) {
  testutil::TempDir dir;
  fs::path reportPath = dir.Write("r.json", reportJSON({warningJSON("V8001", 1, "a", 10)}));
  ::testing::internal::CaptureStdout();
  // The command mutes standard output itself; the test relies on that mute still being on after
  // the call.
  ApplySuppressionResult result = ApplySuppression({reportPath.string()}, "-", std::nullopt);
  // Printed while still muted, so it must not appear in the captured text.
  logger::PrintStdout("muted while the document is not written\n");
  // The mute is lifted here so that later tests can print again.
  logger::UnmuteStdout();
  std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(result.error, nullptr);
  EXPECT_TRUE(result.allSuppressed);
  // The captured text must be exactly the encoded document, with no summary line before or after
  // it.
  EXPECT_EQ(out, suppressJSON({entry("V8001", "a", 10)}));
}

struct FailureCase {
  std::string name;
  // An empty name makes the test point at missing.json without creating it, and a trailing "/"
  // makes it create a directory instead of a file.
  std::string reportName;  // in the temporary directory; "" names a missing file, "x/" a directory
  std::string reportText;
  std::string outputName;  // in the temporary directory
  // An empty text leaves the output absent, so the test checks that the file is untouched only
  // when it existed.
  std::string outputText;  // written when not empty
  analyzerErrors::ErrorKind kind;
  // The %s is replaced by the temporary directory's path, so each expected message names the full
  // path.
  std::string message;  // with %s for the temporary directory
};

class ApplySuppressionFailure : public ::testing::TestWithParam<FailureCase> {};

std::string expand(std::string text, const fs::path& dir) {
  // Only the first "%s" is replaced, which is enough because each message holds one.
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, dir.string());
  return text;
}

TEST_P(ApplySuppressionFailure, EndsWithTheErrorAndLeavesTheOutput) {
  const FailureCase& c = GetParam();
  testutil::TempDir dir;
  fs::path reportPath = dir.path() / (c.reportName.empty() ? "missing.json" : c.reportName);
  // The path keeps its trailing slash, which is why the expected message names "d.json/".
  if (!c.reportName.empty() && c.reportName.back() == '/') {
    fs::create_directory(reportPath);
  } else if (!c.reportName.empty()) {
    dir.Write(c.reportName, c.reportText);
  }
  fs::path output = dir.path() / c.outputName;
  if (!c.outputText.empty()) dir.Write(c.outputName, c.outputText);

  ::testing::internal::CaptureStdout();
  ApplySuppressionResult result =
      ApplySuppression({reportPath.string()}, output.string(), std::nullopt);
  std::string out = ::testing::internal::GetCapturedStdout();

  ASSERT_NE(result.error, nullptr);
  EXPECT_EQ(result.error->Kind(), c.kind);
  EXPECT_THAT(result.error->Error(), HasSubstr(expand(c.message, dir.path())));
  EXPECT_FALSE(result.allSuppressed);
  // A failed run prints nothing, because the summary is printed only after a successful save.
  EXPECT_EQ(out, "");
  if (!c.outputText.empty()) {
    EXPECT_EQ(testutil::ReadFile(output), c.outputText);
  }
}

// A valid one-warning report, used where a case needs the report to be read without error.
const std::string kGoodReport = reportJSON({warningJSON("V8001", 1, "a", 10)});

// The reading cases fail before anything is written. Only the missing output directory fails at
// saving, and it gets the save error kind instead of the reading one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplySuppressionFailure,
    ::testing::Values(FailureCase{"MissingReport", "", "", "s.json", "",
                                  analyzerErrors::ErrorKind::Suppression_ReadingOrDecodingFileError,
                                  "An error occurred when reading \"%s/missing.json\" report"},
                      FailureCase{"ReportNotJSON", "r.json", "not json", "s.json", "",
                                  analyzerErrors::ErrorKind::Suppression_ReadingOrDecodingFileError,
                                  "An error occurred when reading \"%s/r.json\" report"},
                      FailureCase{"ReportIsADirectory", "d.json/", "", "s.json", "",
                                  analyzerErrors::ErrorKind::Suppression_ReadingOrDecodingFileError,
                                  "An error occurred when reading \"%s/d.json/\" report"},
                      FailureCase{"ExistingOutputIsNotASuppressFile", "r.json", kGoodReport,
                                  "s.json", "[1,2]",
                                  analyzerErrors::ErrorKind::Suppression_ReadingOrDecodingFileError,
                                  "An error occurred when reading \"%s/s.json\" suppress file"},
                      FailureCase{"OutputDirectoryMissing", "r.json", kGoodReport,
                                  "no/such/dir/s.json", "",
                                  analyzerErrors::ErrorKind::Suppression_SaveFileError,
                                  "An error occurred when saving the suppress file"}),
    [](const auto& info) { return info.param.name; });

// V8001 and V8003 are listed in different suppress files, so both files must be used. Only V8002
// stays, and the report's version 3 is kept.
TEST(FilterReportBySuppressFiles, RemovesListedWarningsAndKeepsTheRest) {
  testutil::TempDir dir;
  fs::path reportPath = dir.Write(
      "r.json", reportJSON({warningJSON("V8001", 1, "a", 10), warningJSON("V8002", 1, "b", 20),
                            warningJSON("V8003", 1, "c", 30)}));
  fs::path s1 = dir.Write("s1.json", suppressJSON({entry("V8001", "a", 10)}));
  fs::path s2 = dir.Write("s2.json", suppressJSON({entry("V8003", "c", 30)}));
  fs::path output = dir.path() / "filtered.json";
  ASSERT_EQ(
      FilterReportBySuppressFiles(reportPath.string(), output.string(), {s1.string(), s2.string()}),
      nullptr);
  // The filtered output is read back with the normal report reader, so the result must still be a
  // valid report.
  report::JsonReportResult filtered = report::ReadJSONReport(output.string());
  ASSERT_EQ(filtered.error, nullptr);
  EXPECT_EQ(filtered.report.version, 3);
  ASSERT_TRUE(filtered.report.warnings.has_value());
  ASSERT_EQ(filtered.report.warnings->size(), 1u);
  EXPECT_EQ((*filtered.report.warnings)[0].code, "V8002");
}

struct FilterFailureCase {
  std::string name;
  bool reportExists;
  bool suppressFileValid;
  std::string outputName;
  analyzerErrors::ErrorKind kind;
  std::string message;
};

class FilterReportFailure : public ::testing::TestWithParam<FilterFailureCase> {};

TEST_P(FilterReportFailure, EndsWithTheError) {
  const FilterFailureCase& c = GetParam();
  testutil::TempDir dir;
  fs::path reportPath = dir.path() / "r.json";
  if (c.reportExists) dir.Write("r.json", kGoodReport);
  // A valid suppress file here has no entries; the invalid one is JSON cut off after its first
  // key.
  fs::path s = dir.Write("s.json", c.suppressFileValid ? suppressJSON({}) : "{\"version\":");
  fs::path output = dir.path() / c.outputName;
  analyzerErrors::SuppressionError err =
      FilterReportBySuppressFiles(reportPath.string(), output.string(), {s.string()});
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Kind(), c.kind);
  EXPECT_THAT(err->Error(), HasSubstr(c.message));
  // Every failure, including one at saving, leaves no output file behind.
  EXPECT_FALSE(fs::exists(output));
}

// Failures come at three points: reading the report, reading the suppress file, and saving the
// result.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterReportFailure,
    ::testing::Values(
        FilterFailureCase{"MissingReport", false, true, "f.json",
                          analyzerErrors::ErrorKind::Suppression_ReadingOrDecodingFileError,
                          "r.json\" report"},
        FilterFailureCase{"BadSuppressFile", true, false, "f.json",
                          analyzerErrors::ErrorKind::Suppression_ReadingOrDecodingFileError,
                          "s.json\" suppress file"},
        FilterFailureCase{"OutputDirectoryMissing", true, true, "no/dir/f.json",
                          analyzerErrors::ErrorKind::Suppression_SaveFileError,
                          "An error occurred when saving the filtered report"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quarlo::suppression
