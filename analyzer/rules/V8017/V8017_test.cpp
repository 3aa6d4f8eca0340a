/*
 * Checks V8017 against each fixture directory, then pins down the single warning of the messages
 * fixture (text, level, CWE and the order of its two positions) and the name, group and visitor
 * interface of an instance made by NewRule.
 */
#include "analyzer/rules/V8017/V8017.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyzer/rules/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8017/testdata/" + name);
}

TEST(V8017, Fixtures) {
  // An empty list of cases would let the loop pass without checking anything.
  std::vector<std::string> cases = ruletest::FixtureCases(testdata(""));
  ASSERT_FALSE(cases.empty());
  for (const std::string& dir : cases) ruletest::ExpectFixtureMatches(*NewV8017Rule(), dir);
}

TEST(V8017, NamesTheFirstConditionFirstWithBothLinesAndNoCwe) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8017Rule(), testdata("messages"));
  // The one warning's text names the first condition's line before the second's, and its two
  // positions follow the same order.
  ASSERT_EQ(found.size(), 1u);
  const analysis::Diagnostic& d = found[0];
  EXPECT_EQ(d.Rule, "V8017");
  EXPECT_EQ(d.Message,
            "The conditions of two adjacent 'if' statements are equivalent. Check lines: 4, 7.");
  EXPECT_EQ(d.Level, 2);
  EXPECT_EQ(d.CweId, 0u);
  EXPECT_EQ(d.SastId, "");
  ASSERT_EQ(d.Positions.size(), 2u);
  EXPECT_EQ(d.Positions[0].StartLine, 4u);
  EXPECT_EQ(d.Positions[1].StartLine, 7u);
}

TEST(V8017, FreshInstanceHasTheCodeAndGroup) {
  std::unique_ptr<analysis::Rule> rule = NewV8017Rule()->NewRule();
  EXPECT_EQ(rule->Name(), "V8017");
  EXPECT_EQ(rule->GetGroup(), "GA");
  EXPECT_NE(dynamic_cast<analysis::IVisitBlockStmtRule*>(rule.get()), nullptr);
}

}  // namespace
}  // namespace quarlo::rules
