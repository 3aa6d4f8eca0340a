/*
 * Tests that CheckReportText accepts what the analyzer writes and refuses each kind of non-report
 * with a message naming the source and the failing key path. It also tests that LoadReport names
 * files it cannot open or read, and that it stops at the byte limit.
 */
#include "analyzer/convert/report_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/testutil/temp_dir.h"

namespace quarlo::convert {
namespace {

using ::testing::HasSubstr;

// kPosition is one valid position, reused by the cases.
constexpr const char* kPosition = R"({"file":"a.go","line":3})";

std::string warning(const std::string& fields) {
  // warning(fields) wraps fields as the only warning of a version 3 report: "\"code\":\"V8001\""
  // gives {"version":3,"warnings":[{"code":"V8001"}]}.
  return R"({"version":3,"warnings":[{)" + fields + "}]}";
}

TEST(CheckReportText, AcceptsWhatTheAnalyzerWrites) {
  // The key is written "Code", and the report is still accepted, so keys need not match the
  // lowercase spelling exactly.
  LoadedReport r = CheckReportText(
      warning(std::string(R"("Code":"V8001","level":1,"message":"m","positions":[)") + kPosition +
              "]"),
      "r.json");
  ASSERT_EQ(r.error, nullptr) << r.error->Error();
  ASSERT_EQ(r.report.warnings->size(), 1u);
  EXPECT_EQ(r.report.warnings->front().positions->front().line, 3u);
  // A report with an empty warnings list is a valid report.
  EXPECT_EQ(CheckReportText(R"({"version":3,"warnings":[]})", "r.json").error, nullptr);
}

TEST(CheckReportText, RefusesWhatIsNotAReport) {
  struct Case {
    std::string text;
    std::string want;
  };
  const std::string p = std::string("[") + kPosition + "]";
  // The cases cover failures from parsing, then type errors raised by the reader, then missing or
  // empty keys found by the requirements walk. The version mismatch only appears once the keys are
  // all present. A null "positions" counts as missing, and a negative line is refused by the
  // reader's unsigned range check.
  const Case cases[] = {
      {"", "\"r.json\": malformed JSON"},
      {"{\"version\":", "\"r.json\": malformed JSON"},
      {"[]", "\"r.json\": the document holds an array where an object is expected"},
      {"{}", "\"r.json\": the document has no \"version\" key, so it is not a report"},
      {R"({"version":3})", "the document has no \"warnings\" key"},
      {R"({"version":2,"warnings":[]})", "\"r.json\": the report has version 2, only version 3"},
      {R"({"version":"3","warnings":[]})", "\"version\" holds a string where an integer"},
      {R"({"version":3,"warnings":{}})", "\"warnings\" holds an object where an array"},
      {R"({"version":3,"warnings":[1]})", "\"warnings[0]\" holds an integer"},
      {warning(R"("level":1,"message":"m","positions":[])"), "\"warnings[0]\" has no \"code\" key"},
      {warning(R"("code":"","level":1,"message":"m","positions":[])"),
       "\"warnings[0].code\" is empty"},
      {warning(R"("code":"V8001","message":"m","positions":[])"), "has no \"level\" key"},
      {warning(R"("code":"V8001","level":1,"positions":[])"), "has no \"message\" key"},
      {warning(R"("code":"V8001","level":1,"message":"m")"), "has no \"positions\" key"},
      {warning(R"("code":"V8001","level":1,"message":"m","positions":null)"),
       "has no \"positions\" key"},
      {warning(R"("code":"V8001","level":1,"message":"m","positions":[{"line":1}])"),
       "\"warnings[0].positions[0]\" has no \"file\" key"},
      {warning(R"("code":"V8001","level":1,"message":"m","positions":[{"file":"a"}])"),
       "\"warnings[0].positions[0]\" has no \"line\" key"},
      {warning(R"("code":"V8001","level":1,"message":"m","positions":[{"file":"a","line":-1}])"),
       "outside the range of an unsigned integer"},
  };
  for (const Case& c : cases) {
    LoadedReport r = CheckReportText(c.text, "r.json");
    ASSERT_NE(r.error, nullptr) << c.text;
    EXPECT_THAT(r.error->Error(), HasSubstr(c.want)) << c.text;
    // A refusal also leaves the returned report empty, with no warnings list at all.
    EXPECT_FALSE(r.report.warnings.has_value()) << c.text;
  }
}

TEST(LoadReport, NamesTheFileThatCannotBeRead) {
  testutil::TempDir dir;
  struct Case {
    std::string path;
    std::string want;
  };
  // A missing file fails at open. A directory opens but fails at read. Trailing text after valid
  // JSON makes the reader call it malformed.
  const Case cases[] = {
      {(dir.path() / "none.json").string(),
       "open " + (dir.path() / "none.json").string() + ": no such file or directory"},
      {dir.path().string(), "read " + dir.path().string() + ": is a directory"},
      {dir.Write("bad.json", "{\"version\":3,\"warnings\":[]} x").string(), "malformed JSON"},
  };
  for (const Case& c : cases) {
    LoadedReport r = LoadReport(c.path);
    ASSERT_NE(r.error, nullptr) << c.path;
    EXPECT_THAT(r.error->Error(), HasSubstr(c.want)) << c.path;
  }
}

TEST(LoadReport, StopsReadingPastTheLimit) {
  testutil::TempDir dir;
  std::string text = R"({"version":3,"warnings":[]})";
  std::string path = dir.Write("r.json", text).string();
  // A limit equal to the file size still succeeds, and one byte less fails, so the limit is
  // inclusive.
  EXPECT_EQ(LoadReport(path, text.size()).error, nullptr);
  LoadedReport r = LoadReport(path, text.size() - 1);
  ASSERT_NE(r.error, nullptr);
  EXPECT_EQ(r.error->Error(), "read " + path + ": the report is larger than " +
                                  std::to_string(text.size() - 1) + " bytes");
  // A device without end is cut off too, rather than read until memory runs out.
  r = LoadReport("/dev/zero", 1 << 20);
  ASSERT_NE(r.error, nullptr);
  EXPECT_THAT(r.error->Error(), HasSubstr("read /dev/zero: the report is larger than"));
}

}  // namespace
}  // namespace quarlo::convert
