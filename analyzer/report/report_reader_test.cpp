/*
 * Tests the report reader through its public entry points. Decoded text is checked either field by
 * field or by re-encoding it with EncodeJSONReport and comparing against the original text.
 * ReadJSONReport is driven through real files in a temporary directory and through standard input
 * redirected with dup2. Error cases match substrings of the message, so they pin the wording of
 * source names, key paths and range phrases.
 */
#include "analyzer/report/report_reader.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/testutil/temp_dir.h"

namespace quarlo::report {
namespace {

using testing::HasSubstr;

// The streamed message dereferences error, which gtest evaluates only when the expectation fails,
// that is when error is non-null; the test then continues with the emptied report.
JsonReport parseOrFail(std::string_view text) {
  JsonReportResult result = ParseJSONReport(text, "r.json");
  EXPECT_EQ(result.error, nullptr) << result.error->Error();
  return result.report;
}

TEST(ParseJSONReport, RoundTripsEveryField) {
  JsonReport report;
  report.version = 3;
  report.analysisConfigurations = {{{"linux", "amd64"}, {"linux", "arm64", "eabi"}, "8.10"}};
  JsonWarning full;
  full.code = "V8001";
  full.level = 2;
  full.message = "a < b \xE2\x80\xA8 \"q\"";
  full.cwe = 570;
  full.sastId = "OWASP-1";
  full.configIdx = 4;
  full.favorite = true;
  full.falseAlarm = true;
  full.projects = {"p"};
  // The first position covers a negative hash, an absent one written as null, INT32_MAX and a zero
  // hash; the second has zero endLine and columns, which are omitted. The bare warning has no
  // positions and so encodes "positions": null.
  full.positions = std::vector<JsonWarningPosition>{
      {"|?|/a.go", 1, 2, 3, 4, {-1, std::nullopt, 2147483647, 0}},
      {"b.go", 9, 0, 0, 0, {0, 0, 0, 0}},
  };
  JsonWarning bare;
  bare.code = "V081";
  report.warnings = {full, bare};
  const std::string text = EncodeJSONReport(report);
  // Comparing the re-encoded text checks that every field is read and that defaults, nulls and key
  // order survive a read and rewrite.
  EXPECT_EQ(EncodeJSONReport(parseOrFail(text)), text);
}

TEST(ParseJSONReport, KeepsTheMarkOfAnInterruptedRun) {
  const std::string interrupted =
      "{\n  \"version\": 3,\n  \"interrupted\": true,\n"
      "  \"warnings\": []\n}";
  EXPECT_EQ(EncodeJSONReport(parseOrFail(interrupted)), interrupted);
  const std::string complete = "{\n  \"version\": 3,\n  \"warnings\": []\n}";
  EXPECT_EQ(EncodeJSONReport(parseOrFail(complete)), complete);
  // A false value under a differently cased key parses and is then omitted, so the rewrite matches
  // the text of the complete report.
  EXPECT_EQ(
      EncodeJSONReport(parseOrFail(R"({"version": 3, "Interrupted": false, "warnings": []})")),
      complete);
  JsonReportResult wrongType =
      ParseJSONReport(R"({"version": 3, "interrupted": "yes", "warnings": []})", "r.json");
  ASSERT_NE(wrongType.error, nullptr);
  EXPECT_THAT(wrongType.error->Error(), HasSubstr("interrupted"));
}

TEST(ParseJSONReport, KeysMatchWithoutCaseAndUnknownKeysAreIgnored) {
  // "tool" and "extra" are unknown keys holding nested values, and "more" inside navigation is
  // unknown too; all are skipped, while every known key is read in whatever case it appears.
  JsonReport report = parseOrFail(R"({
    "VERSION": 3,
    "tool": {"name": "other", "list": [1, 2, {"x": null}]},
    "Warnings": [{
      "Code": "V8001", "LEVEL": 2, "mEsSaGe": "m", "extra": [true],
      "Positions": [{"FILE": "a.go", "Line": 7, "NAVIGATION": {"CurrentLine": -1, "more": 1}}]
    }]
  })");
  EXPECT_EQ(report.version, 3);
  ASSERT_TRUE(report.warnings.has_value());
  ASSERT_EQ(report.warnings->size(), 1u);
  const JsonWarning& w = report.warnings->front();
  EXPECT_EQ(w.code, "V8001");
  EXPECT_EQ(w.level, 2);
  EXPECT_EQ(w.message, "m");
  ASSERT_TRUE(w.positions.has_value());
  ASSERT_EQ(w.positions->size(), 1u);
  const JsonWarningPosition& p = w.positions->front();
  EXPECT_EQ(p.file, "a.go");
  EXPECT_EQ(p.line, 7u);
  EXPECT_EQ(p.navigation.currentLine, -1);
  // previousLine was never given, so it stays absent rather than becoming 0.
  EXPECT_EQ(p.navigation.previousLine, std::nullopt);
}

TEST(ParseJSONReport, MissingKeysAndNullsLeaveDefaults) {
  JsonReport empty = parseOrFail("{}");
  EXPECT_EQ(empty.version, 0);
  EXPECT_FALSE(empty.warnings.has_value());

  // Null scalars keep their defaults, a null positions list stays absent, a null projects list
  // becomes empty, and a null hash stays absent beside a present one.
  JsonReport nulls = parseOrFail(R"({"version": null, "warnings": [
    {"code": null, "level": null, "positions": null, "projects": null},
    {"positions": [{"line": null, "navigation": {"previousLine": null, "nextLine": 5}}]}
  ]})");
  ASSERT_TRUE(nulls.warnings.has_value());
  ASSERT_EQ(nulls.warnings->size(), 2u);
  EXPECT_EQ(nulls.warnings->at(0).code, "");
  EXPECT_EQ(nulls.warnings->at(0).level, 0);
  EXPECT_FALSE(nulls.warnings->at(0).positions.has_value());
  const JsonNavigationInfo& nav = nulls.warnings->at(1).positions->at(0).navigation;
  EXPECT_EQ(nav.previousLine, std::nullopt);
  EXPECT_EQ(nav.nextLine, 5);
}

TEST(ParseJSONReport, InvalidUtf8InStringsBecomesReplacementCharacter) {
  JsonReport report = parseOrFail(
      "{\"warnings\": [{\"message\": \"a\xFF"
      "b\"}]}");
  EXPECT_EQ(report.warnings->at(0).message,
            "a\xEF\xBF\xBD"
            "b");
}

TEST(ParseJSONReport, DeepNestingUnderAnUnknownKeyIsHarmless) {
  const size_t depth = 100000;
  // The nesting sits under a key the decoder ignores; the parser must accept 100000 levels, and
  // the decoder never walks them.
  std::string text = "{\"x\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
  EXPECT_EQ(parseOrFail(text).version, 0);
}

TEST(ParseJSONReport, ErrorsNameTheSourceAndTheOffendingItem) {
  struct Case {
    std::string text;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"{\"version\": 3,\n \"warnings\": [}",
       "\"r.json\": malformed JSON, parse error at line 2, column 15"},
      {"", "\"r.json\": malformed JSON, parse error at line 1, column 1"},
      {R"({"version": 3} {})", "\"r.json\": malformed JSON, parse error at line 1, column 16"},
      {R"({"x": 1e999})", "\"r.json\": malformed JSON, number overflow parsing '1e999'"},
      {"[1]", "\"r.json\": the document holds an array where an object is expected"},
      {R"({"warnings": {}})",
       "\"r.json\": \"warnings\" holds an object where an array is expected"},
      {R"({"version": 3.5})", "\"version\" holds a fractional number where an integer is expected"},
      {R"({"version": 9223372036854775808})",
       "\"version\" holds 9223372036854775808, outside the range of a signed 64-bit integer"},
      {R"({"warnings": [{"level": "high"}]})",
       "\"warnings[0].level\" holds a string where an integer is expected"},
      {R"({"Warnings": [{}, {"FalseAlarm": 1}]})",
       "\"Warnings[1].FalseAlarm\" holds an integer where a boolean is expected"},
      {R"({"warnings": [{"positions": [{"line": -1}]}]})",
       "\"warnings[0].positions[0].line\" holds -1, outside the range of an unsigned integer"},
      {R"({"warnings": [{"positions": [{"navigation": {"nextLine": 4294967295}}]}]})",
       "\"warnings[0].positions[0].navigation.nextLine\" holds 4294967295, outside the range of "
       "a signed 32-bit integer"},
      {R"({"warnings": [{"projects": [1]}]})",
       "\"warnings[0].projects[0]\" holds an integer where a string is expected"},
      {R"({"analysisConfigurations": [{"host": []}]})",
       "\"analysisConfigurations[0].host\" holds an array where an object is expected"},
  };
  for (const Case& c : cases) {
    JsonReportResult result = ParseJSONReport(c.text, "r.json");
    ASSERT_NE(result.error, nullptr) << c.text;
    EXPECT_THAT(result.error->Error(), HasSubstr(c.want)) << c.text;
  }
}

TEST(ReadJSONReport, ReadsAFile) {
  testutil::TempDir dir;
  auto path = dir.Write("r.json", R"({"version": 3, "warnings": [{"code": "V8001"}]})");
  JsonReportResult result = ReadJSONReport(path.string());
  ASSERT_EQ(result.error, nullptr) << result.error->Error();
  EXPECT_EQ(result.report.warnings->at(0).code, "V8001");
}

TEST(ReadJSONReport, UnreadablePaths) {
  testutil::TempDir dir;
  const std::string missing = (dir.path() / "missing.json").string();
  JsonReportResult result = ReadJSONReport(missing);
  ASSERT_NE(result.error, nullptr);
  // Open failures report the path as given, unquoted, with the system's text for errno.
  EXPECT_EQ(result.error->Error(), "open " + missing + ": no such file or directory");

  result = ReadJSONReport(dir.path().string());
  ASSERT_NE(result.error, nullptr);
  // A directory opens but fails on read, so the error names the read step.
  EXPECT_EQ(result.error->Error(), "read " + dir.path().string() + ": is a directory");

  auto bad = dir.Write("bad.json", R"({"version": "3"})");
  result = ReadJSONReport(bad.string());
  ASSERT_NE(result.error, nullptr);
  // Decode errors, unlike open and read errors, quote the path.
  EXPECT_THAT(result.error->Error(), HasSubstr("\"" + bad.string() + "\": \"version\" holds"));
}

TEST(ReadJSONReport, StandardInputUsesTheFirstValueOnly) {
  testutil::TempDir dir;
  auto input = dir.Write("in.json", R"({"version": 3, "warnings": []} trailing text)");
  // Standard input is saved with dup and restored with dup2 after the call, so later tests keep
  // their own standard input.
  int saved = ::dup(STDIN_FILENO);
  int fd = ::open(input.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ::dup2(fd, STDIN_FILENO);
  ::close(fd);
  // The trailing text would fail a file read, but standard input decodes only its first value.
  JsonReportResult result = ReadJSONReport("-");
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  ASSERT_EQ(result.error, nullptr) << result.error->Error();
  EXPECT_EQ(result.report.version, 3);
  EXPECT_TRUE(result.report.warnings.has_value());
}

// A report beyond the limit is refused with the source and the limit named,
// from a file as from standard input; exactly the limit is still read.
TEST(ReadJSONReport, RefusesMoreThanTheLimit) {
  testutil::TempDir dir;
  const std::string report = R"({"version": 3, "warnings": []})";
  auto path = dir.Write("r.json", report);
  struct Case {
    std::string path;
    std::string source;
  };
  for (const Case& c : {Case{path.string(), path.string()}, Case{"-", "standard input"}}) {
    int saved = ::dup(STDIN_FILENO);
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
    // report.size() - 1 leaves the report one byte over the limit, so this call must fail.
    JsonReportResult tooLarge = ReadJSONReport(c.path, report.size() - 1);
    ::lseek(STDIN_FILENO, 0, SEEK_SET);
    JsonReportResult whole = ReadJSONReport(c.path, report.size());
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ASSERT_NE(tooLarge.error, nullptr) << c.path;
    // The limit is not a whole MiB, so the message carries no unit suffix; for the file case the
    // source is the unquoted path.
    EXPECT_EQ(tooLarge.error->Error(), "read " + c.source +
                                           ": the report is larger than the limit of " +
                                           std::to_string(report.size() - 1) + " bytes");
    EXPECT_EQ(whole.error, nullptr) << c.path;
  }
}

}  // namespace
}  // namespace quarlo::report
