/*
 * Tests rule, failure and path selection against testing::Catalog(), which the assertions expect
 * to hold 41 rules: the 40 GA rules first and V5901, the only OWASP rule, last. Rule tests cover
 * identity resolution, in-order evaluation and the overlay on kDefaultRuleSelections, and the
 * failure test covers kDefaultFailSelections. Path tests cover splitting, compiling and the
 * per-file decision, with lookupOrder reversing converted lists so the entry given last is
 * consulted first.
 */
#include "analyzer/config/selections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/config/config_test_support.h"

namespace quarlo::config {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Codes come in the map's key order, so results compare as sorted lists.
std::vector<std::string> enabled(const std::map<std::string, bool>& rules) {
  std::vector<std::string> codes;
  for (const auto& [code, on] : rules) {
    if (on) codes.push_back(code);
  }
  return codes;
}

std::vector<std::string> disabled(const std::map<std::string, bool>& rules) {
  std::vector<std::string> codes;
  for (const auto& [code, on] : rules) {
    if (!on) codes.push_back(code);
  }
  return codes;
}

TEST(RuleSelectionTest, ResolvesIdentities) {
  const auto catalog = testing::Catalog();
  EXPECT_THAT(ResolveRuleIdentity("V8001-V8003", catalog), ElementsAre("V8001", "V8002", "V8003"));
  EXPECT_THAT(ResolveRuleIdentity("V8003-V8001", catalog), IsEmpty());
  // Ranges follow the catalogue, in which V5901 comes last.
  EXPECT_THAT(ResolveRuleIdentity("V8039-V9999", catalog), ElementsAre("V8039", "V8040", "V5901"));
  // An unknown start empties the range, while an unknown end runs to the last rule.
  EXPECT_THAT(ResolveRuleIdentity("V9999-V8002", catalog), IsEmpty());
  EXPECT_THAT(ResolveRuleIdentity("V8040-V5901", catalog), ElementsAre("V8040", "V5901"));
  EXPECT_THAT(ResolveRuleIdentity("V8013 ", catalog), ElementsAre("V8013"));
  EXPECT_THAT(ResolveRuleIdentity("V8001-V8001", catalog), ElementsAre("V8001"));
  EXPECT_THAT(ResolveRuleIdentity("OWASP", catalog), ElementsAre("V5901"));
  EXPECT_EQ(ResolveRuleIdentity("GA", catalog).size(), 40u);
  EXPECT_EQ(ResolveRuleIdentity("ALL", catalog).size(), 41u);
  EXPECT_THAT(ResolveRuleIdentity("MISRA", catalog), IsEmpty());
  // Any '-' makes a range, so '64-bit' looks up two unknown names.
  EXPECT_THAT(ResolveRuleIdentity("64-bit", catalog), IsEmpty());
}

TEST(RuleSelectionTest, BuildsTheRuleMapOverTheDefaults) {
  const auto catalog = testing::Catalog();
  struct Case {
    std::vector<std::string> selections;
    std::vector<std::string> wantDisabled;
  };
  std::vector<std::string> allGa;
  for (int i = 1; i <= 40; ++i) allGa.push_back(catalog[i - 1].Name);
  // The defaults leave only V5901 off, so it is expected off unless turned on; 'V8001=maybe' turns
  // V8001 off, and 'V9999=on' names no catalogued rule and changes nothing.
  const Case cases[] = {
      {{}, {"V5901"}},
      {{"ALL=off", "OWASP=on"}, allGa},
      {{"GA=on", "V8013=off"}, {"V5901", "V8013"}},
      {{"V8001-V8003=off"}, {"V5901", "V8001", "V8002", "V8003"}},
      {{"V8003-V8001=off"}, {"V5901"}},
      {{"V8039-V9999=off"}, {"V5901", "V8039", "V8040"}},
      {{"V5901=on"}, {}},
      {{"OWASP=on"}, {}},
      {{"MISRA=on"}, {"V5901"}},
      {{"V8001=off", "V8001=on"}, {"V5901"}},  // a later entry overrides an earlier one
      {{"V8001=on", "V8001=maybe"}, {"V5901", "V8001"}},
      {{"V9999=on"}, {"V5901"}},
  };
  for (const auto& c : cases) {
    auto rules = BuildSelectionMap(kDefaultRuleSelections, c.selections, catalog);
    // Every catalogue code is present whatever the selections.
    EXPECT_EQ(rules.size(), 41u);
    auto want = c.wantDisabled;
    // disabled() returns map order, so the expectation is sorted first.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(disabled(rules), want) << ::testing::PrintToString(c.selections);
  }
  auto onlyOwasp = BuildSelectionMap(kDefaultRuleSelections, {"ALL=off", "OWASP=on"}, catalog);
  EXPECT_THAT(enabled(onlyOwasp), ElementsAre("V5901"));
  // The state must be exactly "on".
  EXPECT_EQ(enabled(BuildSelectionMap(kDefaultRuleSelections, {"GA=On"}, catalog)).size(), 0u);
}

TEST(RuleSelectionTest, EvaluationLeavesUnmentionedRulesUndecided) {
  // The other 40 rules stay nullopt, not false.
  auto states = EvaluateSelections({"V8002=on"}, testing::Catalog());
  EXPECT_EQ(states.size(), 41u);
  EXPECT_EQ(states["V8002"], std::optional<bool>(true));
  EXPECT_EQ(states["V8001"], std::nullopt);
}

TEST(FailSelectionTest, OnlyAllChangesTheMap) {
  const auto catalog = testing::Catalog();
  // 'V083' is not in the catalogue and 'V081-V083' has an unknown start, so neither changes the
  // defaults.
  auto fails = BuildSelectionMap(kDefaultFailSelections, {"V083=off", "V081-V083=off"}, catalog);
  EXPECT_THAT(disabled(fails), IsEmpty());
  fails = BuildSelectionMap(kDefaultFailSelections, {"ALL=off"}, catalog);
  EXPECT_EQ(disabled(fails).size(), 41u);
}

TEST(PathSelectionTest, SplitsSettingsEntries) {
  // Spaces around mode and pattern go and the doubled slash collapses.
  EXPECT_EQ(SplitPathEntry(" skip-analysis = /a//b/ "), (PathMode{"skip-analysis", "/a/b/"}));
  EXPECT_EQ(SplitPathEntry("analyze=*"), (PathMode{"analyze", "*"}));
}

TEST(PathSelectionTest, ConvertsPairsAndReportsBadGlobs) {
  // 'hide' is dropped, leaving two entries in input order.
  auto ok = ConvertPathModes({{"analyze", "*.go"}, {"hide", "x"}, {"skip-analysis", "/v"}});
  ASSERT_EQ(ok.error, nullptr);
  ASSERT_EQ(ok.paths.size(), 2u);
  EXPECT_EQ(ok.paths[0].Mode, "analyze");
  EXPECT_EQ(ok.paths[0].Pattern->pattern(), R"(^.*?(\.go)($|/.*?$))");
  EXPECT_EQ(ok.paths[1].Mode, "skip-analysis");

  // The second pattern fails, so the result keeps neither entry and the error names the setting
  // and the offending entry.
  auto bad = ConvertPathModes({{"analyze", "*.go"}, {"skip-analysis", "/p/\xff"}});
  EXPECT_THAT(bad.paths, IsEmpty());
  ASSERT_NE(bad.error, nullptr);
  EXPECT_EQ(bad.error->Kind(), analyzerErrors::ErrorKind::ConfigExtensionError);
  EXPECT_EQ(bad.error->Message(), "couldn't process glob pattern.");
  EXPECT_EQ(bad.error->Info(),
            (analyzerErrors::ErrorInfo{{"setting", "analysis-paths"},
                                       {"incorrect entry", "skip-analysis=/p/\xff"}}));
  EXPECT_NE(bad.error->ConcreteError(), nullptr);
}

std::vector<AnalysisPath> lookupOrder(std::vector<PathMode> given) {
  auto converted = ConvertPathModes(given);
  EXPECT_EQ(converted.error, nullptr);
  // DecideFileAnalysis takes the first matching entry, so after reversal the last matching entry
  // given wins.
  std::reverse(converted.paths.begin(), converted.paths.end());
  return converted.paths;
}

TEST(FileDecisionTest, TheEntryGivenLastWins) {
  auto keepWins = lookupOrder({{"skip-analysis", "*/vendor/*"}, {"analyze", "*/vendor/keep/*"}});
  auto skipWins = lookupOrder({{"analyze", "*/vendor/keep/*"}, {"skip-analysis", "*/vendor/*"}});
  struct Case {
    const std::vector<AnalysisPath>* paths;
    std::string file;
    FileDecision want;
  };
  // In keepWins, /p/vendor/keep/a.go meets the analyze entry first and is analysed,
  // /p/vendor/other/a.go matches only the skip, and /p/src/a.go matches neither and is analysed;
  // skipWins skips both vendor files.
  const Case cases[] = {
      {&keepWins, "/p/vendor/keep/a.go", FileDecision::Analyze},
      {&keepWins, "/p/vendor/other/a.go", FileDecision::SkippedByAnalysisPaths},
      {&keepWins, "/p/src/a.go", FileDecision::Analyze},
      {&skipWins, "/p/vendor/keep/a.go", FileDecision::SkippedByAnalysisPaths},
      {&skipWins, "/p/vendor/other/a.go", FileDecision::SkippedByAnalysisPaths},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecideFileAnalysis(c.file, *c.paths, {}), c.want) << c.file;
  }
  // Empty lists analyse every file.
  EXPECT_EQ(DecideFileAnalysis("/p/a.go", {}, {}), FileDecision::Analyze);
}

TEST(FileDecisionTest, SourceFileListAdmitsOnlyItsLines) {
  // After reversal /p/a.go hits its analyze entry first, and any other path falls to the skip-all
  // entry.
  auto sources = lookupOrder({{"skip-analysis", "*"}, {"analyze", "/p/a.go"}});
  EXPECT_EQ(DecideFileAnalysis("/p/a.go", {}, sources), FileDecision::Analyze);
  EXPECT_EQ(DecideFileAnalysis("/p/b.go", {}, sources), FileDecision::NotInSourceFiles);
  // An "analyze" entry of the analysis paths does not protect a file from the list.
  auto analyzeAll = lookupOrder({{"analyze", "*"}});
  EXPECT_EQ(DecideFileAnalysis("/p/b.go", analyzeAll, sources), FileDecision::NotInSourceFiles);
  auto skipAll = lookupOrder({{"skip-analysis", "/p"}});
  // The analysis paths are consulted first, so their skip wins even for a file the source list
  // admits.
  EXPECT_EQ(DecideFileAnalysis("/p/a.go", skipAll, sources), FileDecision::SkippedByAnalysisPaths);
}

}  // namespace
}  // namespace quarlo::config
