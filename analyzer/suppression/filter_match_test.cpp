/*
 * Tests suppression filter matching. warningAt builds report warnings, and parse turns filter
 * strings into SuppressionFileFilter values through StringsToSuppressionFileFilters. The cases
 * then check MatchesAnyFilter, MatchesFilter and applyFilter. Table cases cover each filter part
 * alone and combined, the rule that only a warning's first position is compared, and warnings with
 * no positions. The applyFilter tests check that false alarms are dropped, that the survivors keep
 * their report order, and that an absent filter list keeps every other warning.
 */
#include "analyzer/suppression/filter_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::suppression {
namespace {

using report::JsonWarning;
using report::JsonWarningPosition;

// warningAt builds a warning of code and level whose positions are the given
// (file, line) pairs, in order.
JsonWarning warningAt(std::string code, int64_t level,
                      std::vector<std::pair<std::string, uint64_t>> places) {
  JsonWarning warning;
  warning.code = std::move(code);
  warning.level = level;
  warning.message = "m";
  std::vector<JsonWarningPosition> positions;
  for (auto& [file, line] : places) {
    JsonWarningPosition position;
    position.file = std::move(file);
    position.line = line;
    positions.push_back(std::move(position));
  }
  warning.positions = std::move(positions);
  return warning;
}

std::vector<SuppressionFileFilter> parse(const std::vector<std::string>& texts) {
  SuppressionFileFiltersResult parsed = StringsToSuppressionFileFilters(texts);
  // Google Test evaluates the streamed message only when the expectation fails, so error->Error()
  // is reached only when error is non-null. A parse failure is reported, and the test goes on with
  // the returned filters.
  EXPECT_EQ(parsed.error, nullptr) << parsed.error->Error();
  return parsed.filters;
}

TEST(MatchesAnyFilter, ComparesRuleLevelFileAndLine) {
  JsonWarning noPositions = warningAt("V8001", 1, {});
  JsonWarning nullPositions = warningAt("V8001", 1, {});
  // Resetting positions makes the optional itself absent. That is a different state from
  // noPositions, whose list exists but is empty, and both must pass the location part alike.
  nullPositions.positions.reset();
  struct Case {
    std::vector<std::string> filters;
    JsonWarning warning;
    bool want;
  };
  // Each case pairs filter strings with a warning and the expected verdict. Codes expand from
  // groups and ranges, so "ALL" misses the unregistered V081 and "GA" misses V5901, while the
  // empty filter still matches V081. Files match by base name and case-sensitively: "src/pkg/a.go"
  // matches "a.go", but "A.go" and "a.go/b.go" do not. With positions b.go then a.go, only b.go is
  // compared. A filter without a line accepts any line, such as 99999.
  const Case cases[] = {
      // An empty filter matches everything, fail records included.
      {{""}, warningAt("V8007", 3, {{"x.go", 4}}), true},
      {{""}, warningAt("V081", 0, {{"x.go", 0}}), true},
      {{""}, noPositions, true},
      // Rules.
      {{"V8001"}, warningAt("V8001", 2, {{"a.go", 1}}), true},
      {{"V8001"}, warningAt("V8002", 2, {{"a.go", 1}}), false},
      {{"V8001", "V8002"}, warningAt("V8002", 2, {{"a.go", 1}}), true},
      {{"V8001", "V8002"}, warningAt("V8003", 2, {{"a.go", 1}}), false},
      {{"GA"}, warningAt("V5901", 1, {{"a.go", 1}}), false},
      {{"OWASP"}, warningAt("V5901", 1, {{"a.go", 1}}), true},
      {{"ALL"}, warningAt("V081", 0, {{"a.go", 0}}), false},
      {{"V8001-V8003"}, warningAt("V8003", 1, {{"a.go", 1}}), true},
      // Levels.
      {{"GA:1,3"}, warningAt("V8010", 3, {{"a.go", 1}}), true},
      {{"GA:1,3"}, warningAt("V8010", 2, {{"a.go", 1}}), false},
      {{"GA:2-3"}, warningAt("V8010", 1, {{"a.go", 1}}), false},
      {{"::a.go"}, warningAt("V8010", 0, {{"a.go", 1}}), true},
      // Rule, level and file together.
      {{"V8001:1::a.go"}, warningAt("V8001", 1, {{"a.go", 3}}), true},
      {{"V8001:1::a.go"}, warningAt("V8001", 1, {{"src/pkg/a.go", 3}}), true},
      {{"V8001:1::a.go"}, warningAt("V8001", 1, {{"|?|/pkg/a.go", 3}}), true},
      {{"V8001:1::a.go"}, warningAt("V8001", 2, {{"a.go", 3}}), false},
      {{"V8001:1::a.go"}, warningAt("V8002", 1, {{"a.go", 3}}), false},
      {{"V8001:1::a.go"}, warningAt("V8001", 1, {{"b.go", 3}}), false},
      {{"V8001:1::a.go"}, warningAt("V8001", 1, {{"A.go", 3}}), false},
      {{"V8001:1::a.go"}, warningAt("V8001", 1, {{"a.go/b.go", 3}}), false},
      // Only the first position counts.
      {{"V8001:1::a.go"}, warningAt("V8001", 1, {{"b.go", 3}, {"a.go", 3}}), false},
      {{"V8001:1::b.go"}, warningAt("V8001", 1, {{"b.go", 3}, {"a.go", 3}}), true},
      // Lines.
      {{"::a.go:10"}, warningAt("V8001", 1, {{"a.go", 10}}), true},
      {{"::a.go:10"}, warningAt("V8001", 1, {{"a.go", 11}}), false},
      {{"::a.go:10"}, warningAt("V8001", 1, {{"b.go", 10}}), false},
      {{"::a.go:10"}, warningAt("V8001", 1, {{"a.go", 3}, {"a.go", 10}}), false},
      {{"::a.go:0"}, warningAt("V081", 0, {{"/p/a.go", 0}}), true},
      {{"::a.go"}, warningAt("V8001", 1, {{"a.go", 99999}}), true},
      // A warning without a position passes the location part.
      {{"V8001::a.go:5"}, noPositions, true},
      {{"V8001::a.go:5"}, nullPositions, true},
      {{"V8002::a.go:5"}, noPositions, false},
  };
  for (const auto& c : cases) {
    // The label quotes every filter string, so a failing case can be found in the table. Each case
    // parses its own filters afresh.
    std::string label = "filters";
    for (const auto& text : c.filters) label += " '" + text + "'";
    EXPECT_EQ(MatchesAnyFilter(parse(c.filters), c.warning), c.want) << label;
  }
}

TEST(MatchesFilter, ChecksEachPartOfAFilterBuiltByHand) {
  JsonWarning warning = warningAt("V8013", 2, {{"dir/util.go", 42}});
  // A default-built filter has no rules, levels or position and matches the warning. Each part is
  // then set to fit V8013, level 2, dir/util.go:42. Setting kNoFilteredLine drops only the line
  // check, and levels {1, 3} reject level 2.
  SuppressionFileFilter filter;
  EXPECT_TRUE(MatchesFilter(filter, warning));
  filter.Rules = {"V8001", "V8013"};
  filter.Levels = {2};
  filter.Position = FilteredPosition{"util.go", 42};
  EXPECT_TRUE(MatchesFilter(filter, warning));
  filter.Position->Line = kNoFilteredLine;
  EXPECT_TRUE(MatchesFilter(filter, warning));
  filter.Levels = {1, 3};
  EXPECT_FALSE(MatchesFilter(filter, warning));
  // An empty filter list makes MatchesAnyFilter false, whereas applyFilter given std::nullopt
  // keeps every warning that is not a false alarm.
  EXPECT_FALSE(MatchesAnyFilter({}, warning));
}

// codesOf reduces warnings to their codes in order, so one vector comparison checks both which
// warnings survived and their order.
std::vector<std::string> codesOf(const std::vector<JsonWarning>& warnings) {
  std::vector<std::string> codes;
  for (const auto& warning : warnings) codes.push_back(warning.code);
  return codes;
}

TEST(ApplyFilter, DropsFalseAlarmsAndWhatNoFilterMatches) {
  std::vector<JsonWarning> warnings = {
      warningAt("V8001", 1, {{"a.go", 1}}), warningAt("V8002", 2, {{"a.go", 2}}),
      warningAt("V8001", 2, {{"b.go", 3}}), warningAt("V8003", 1, {{"a.go", 4}}),
      warningAt("V8001", 1, {{"a.go", 5}}),
  };
  // The fifth warning is a false alarm that would otherwise match V8001:1::a.go. Renaming its code
  // makes it stand out in a result if it were kept.
  warnings[4].falseAlarm = true;
  warnings[4].code = "V8001-false";
  struct Case {
    const char* name;
    std::optional<std::vector<std::string>> filters;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"no filters", std::nullopt, {"V8001", "V8002", "V8001", "V8003"}},
      {"empty filter", std::vector<std::string>{""}, {"V8001", "V8002", "V8001", "V8003"}},
      {"two rules", std::vector<std::string>{"V8001", "V8002"}, {"V8001", "V8002", "V8001"}},
      {"rule, level and file", std::vector<std::string>{"V8001:1::a.go"}, {"V8001"}},
      {"nothing matches", std::vector<std::string>{"V8040"}, {}},
  };
  for (const auto& c : cases) {
    std::optional<std::vector<SuppressionFileFilter>> filters;
    if (c.filters) filters = parse(*c.filters);
    EXPECT_EQ(codesOf(applyFilter(warnings, filters)), c.want) << c.name;
  }
  std::vector<JsonWarning> kept = applyFilter(warnings, parse({"V8001:1::a.go"}));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].positions->front().line, 1u);
}

TEST(ApplyFilter, KeepsNothingOfAReportOfFalseAlarms) {
  // A report of only false alarms yields nothing, whether filters are absent or the match-all
  // empty filter is given, and with or without a position.
  std::vector<JsonWarning> warnings = {warningAt("V8001", 1, {{"a.go", 1}}),
                                       warningAt("V8002", 1, {})};
  for (auto& warning : warnings) warning.falseAlarm = true;
  EXPECT_TRUE(applyFilter(warnings, std::nullopt).empty());
  EXPECT_TRUE(applyFilter(warnings, parse({""})).empty());
}

}  // namespace
}  // namespace quarlo::suppression
