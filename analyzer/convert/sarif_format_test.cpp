/*
 * Tests the SARIF rendering by parsing RenderSarif's output back into JSON and checking single
 * fields, together with the level mapping and the URI path encoding. Reports come from the shared
 * test builders, and every position they make carries line hashes 1, 2 and 3, so each fingerprint
 * below is built from those three values. The render helper fixes the tool name and version and
 * sets the working directory to /w by default, which decides which paths become relative to
 * SRCROOT.
 */
#include "analyzer/convert/sarif_format.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analyzer/convert/test_reports.h"
#include "analyzer/rules/descriptions.h"

namespace quarlo::convert {
namespace {

using Json = nlohmann::json;
using testing::Position;
using testing::Report;
using testing::Warning;

// Parsing the rendered text means the checks see exactly what a reader of the log would see,
// including whether a key is present at all.
Json render(const report::JsonReport& r, std::string_view workingDir = "/w") {
  return Json::parse(RenderSarif(r, workingDir, {"quarlo-golang", "1.2.3"}));
}

TEST(SarifLevel, MapsLevelsAndFailRecords) {
  struct Case {
    std::string code;
    int64_t level;
    std::string_view want;
  };
  // V081, V082 and V083 at level 0 are fail records and map to error, while V8001 at levels 0 and
  // 4 lies outside 1 to 3 and stays warning.
  const Case cases[] = {
      {"V8001", 1, "error"},   {"V8001", 2, "warning"}, {"V8001", 3, "note"},
      {"V081", 0, "error"},    {"V082", 0, "error"},    {"V083", 0, "error"},
      {"V8001", 0, "warning"}, {"V8001", 4, "warning"},
  };
  for (const Case& c : cases) {
    // Streaming the code and level names the failing case, since all cases share one assertion.
    EXPECT_EQ(SarifLevel(Warning(c.code, c.level, "m", {})), c.want) << c.code << c.level;
  }
}

TEST(PercentEncodePath, KeepsUnreservedAndSlashes) {
  EXPECT_EQ(PercentEncodePath("a/b-c_d.go~"), "a/b-c_d.go~");
  // The two bytes of ä become %C3%A4, and %, # and ? are encoded too, since left as they are they
  // would start an escape, a fragment or a query.
  EXPECT_EQ(PercentEncodePath("dir name/ä%#?.go"), "dir%20name/%C3%A4%25%23%3F.go");
}

TEST(RenderSarif, ToolDescribesEveryRuleAndFailRecord) {
  Json log = render(Report({}));
  EXPECT_EQ(log["version"], "2.1.0");
  ASSERT_EQ(log["runs"].size(), 1u);
  const Json& driver = log["runs"][0]["tool"]["driver"];
  EXPECT_EQ(driver["name"], "quarlo-golang");
  EXPECT_EQ(driver["version"], "1.2.3");
  const Json& rulesJson = driver["rules"];
  // Three descriptors follow the catalogue, one per fail record, so each catalogued rule keeps its
  // catalogue position as its index.
  ASSERT_EQ(rulesJson.size(), rules::RuleDescriptions().size() + 3);
  for (size_t i = 0; i < rules::RuleDescriptions().size(); ++i) {
    const rules::RuleDescription& d = rules::RuleDescriptions()[i];
    EXPECT_EQ(rulesJson[i]["id"], d.Code);
    EXPECT_EQ(rulesJson[i]["shortDescription"]["text"], d.Summary);
    EXPECT_EQ(rulesJson[i]["help"]["text"], d.Help);
  }
  // V083 being last shows that the fail records come after the catalogue rules, with error as
  // their default level.
  EXPECT_EQ(rulesJson.back()["id"], "V083");
  EXPECT_EQ(rulesJson.back()["defaultConfiguration"]["level"], "error");
  EXPECT_TRUE(log["runs"][0]["results"].empty());
  // With no warnings, and so no CWE numbers, the run has no taxonomies entry at all.
  EXPECT_FALSE(log["runs"][0].contains("taxonomies"));
}

TEST(RenderSarif, ResultsCarryLocationsFingerprintsAndTaxa) {
  report::JsonWarning first =
      Warning("V8001", 1, "a < b", {Position("/w/a.go", 4, 5), Position("/x/b c.go", 6)});
  first.positions->front().endLine = 4;
  first.positions->front().endColumn = 9;
  first.cwe = 570;
  report::JsonWarning twin = Warning("V8001", 2, "again", {Position("/w/z.go", 40)});
  // The |?| prefix is the source-tree root marker, so this path becomes sub/c.go relative to
  // SOURCE_TREE_ROOT.
  report::JsonWarning other = Warning("V8002", 3, "x = x", {Position("|?|/sub/c.go", 2)});
  // Without the next-line hash the line hashes are incomplete, so this result must get no
  // fingerprint.
  other.positions->front().navigation.nextLine.reset();
  other.falseAlarm = true;
  // V9999 is not catalogued and this position has neither file nor line, so the result must leave
  // out ruleIndex and physicalLocation rather than point nowhere.
  report::JsonWarning unknown = Warning("V9999", 1, "from elsewhere", {Position("", 0)});
  Json log = render(Report({first, twin, other, unknown}));
  const Json& run = log["runs"][0];
  const Json& results = run["results"];
  ASSERT_EQ(results.size(), 4u);

  const Json& r0 = results[0];
  EXPECT_EQ(r0["ruleId"], "V8001");
  EXPECT_EQ(r0["ruleIndex"], 0);
  EXPECT_EQ(r0["level"], "error");
  EXPECT_EQ(r0["message"]["text"], "a < b");
  ASSERT_EQ(r0["locations"].size(), 2u);
  const Json& primary = r0["locations"][0]["physicalLocation"];
  // /w/a.go lies below the working directory /w, so it becomes a.go relative to SRCROOT.
  EXPECT_EQ(primary["artifactLocation"]["uri"], "a.go");
  EXPECT_EQ(primary["artifactLocation"]["uriBaseId"], "SRCROOT");
  EXPECT_EQ(primary["region"],
            Json::parse(R"({"startLine":4,"startColumn":5,"endLine":4,"endColumn":9})"));
  // /x lies outside /w, so the path stays absolute as a file URI, with its blank encoded as %20.
  EXPECT_EQ(r0["locations"][1]["physicalLocation"]["artifactLocation"]["uri"],
            "file:///x/b%20c.go");
  // The hashes 1, 2 and 3 appear zero-padded to eight digits each, followed by :1 because this is
  // the first result with this rule and these hashes.
  EXPECT_EQ(r0["partialFingerprints"]["primaryLocationLineHash"], "000000010000000200000003:1");
  EXPECT_EQ(r0["taxa"][0]["id"], "570");
  EXPECT_EQ(r0["properties"]["tags"][0], "external/cwe/cwe-570");
  EXPECT_EQ(run["taxonomies"][0]["taxa"][0]["id"], "570");

  // The same rule and line hashes elsewhere get the next number.
  EXPECT_EQ(results[1]["partialFingerprints"]["primaryLocationLineHash"],
            "000000010000000200000003:2");
  // The twin differs in file, line and level but shares the rule and hashes, which alone decide
  // the counter.
  EXPECT_EQ(results[1]["level"], "warning");

  const Json& r2 = results[2];
  EXPECT_EQ(r2["level"], "note");
  EXPECT_EQ(r2["locations"][0]["physicalLocation"]["artifactLocation"]["uri"], "sub/c.go");
  EXPECT_EQ(r2["locations"][0]["physicalLocation"]["artifactLocation"]["uriBaseId"],
            "SOURCE_TREE_ROOT");
  EXPECT_FALSE(r2.contains("partialFingerprints"));  // a hash is missing
  // falseAlarm keeps the result but marks it with an inSource suppression.
  EXPECT_EQ(r2["suppressions"][0]["kind"], "inSource");

  EXPECT_FALSE(results[3].contains("ruleIndex"));
  EXPECT_FALSE(results[3]["locations"][0].contains("physicalLocation"));
  // SRCROOT is declared as the working directory in file URI form, with a trailing slash.
  EXPECT_EQ(run["originalUriBaseIds"]["SRCROOT"]["uri"], "file:///w/");
}

TEST(RenderSarif, InterruptedRunIsNotSuccessful) {
  report::JsonReport r = Report({});
  // executionSuccessful is the negation of the report's interrupted flag.
  EXPECT_EQ(render(r)["runs"][0]["invocations"][0]["executionSuccessful"], true);
  r.interrupted = true;
  EXPECT_EQ(render(r)["runs"][0]["invocations"][0]["executionSuccessful"], false);
  // An empty working directory defines no SRCROOT, so originalUriBaseIds is left out.
  EXPECT_FALSE(render(r, "")["runs"][0].contains("originalUriBaseIds"));
}

}  // namespace
}  // namespace quarlo::convert
