#include "analyzer/rules/V8004/V8004.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyzer/rules/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8004/testdata/" + name);
}

TEST(V8004, Fixtures) {
  std::vector<std::string> cases = ruletest::FixtureCases(testdata(""));
  ASSERT_FALSE(cases.empty());
  for (const std::string& dir : cases) ruletest::ExpectFixtureMatches(*NewV8004Rule(), dir);
}

TEST(V8004, NamesTheLaterConditionFirstWithBothLinesAndCwe) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8004Rule(), testdata("messages"));
  ASSERT_EQ(found.size(), 1u);
  const analysis::Diagnostic& d = found[0];
  EXPECT_EQ(d.Rule, "V8004");
  EXPECT_EQ(d.Message,
            "The use of 'if A {{...}} else if A {{...}}' pattern was detected. Potential logical "
            "error is present. Check lines: 8, 6.");
  EXPECT_EQ(d.Level, 1);
  EXPECT_EQ(d.CweId, 570u);
  EXPECT_EQ(d.SastId, "");
  ASSERT_EQ(d.Positions.size(), 2u);
  EXPECT_EQ(d.Positions[0].StartLine, 8u);
  EXPECT_EQ(d.Positions[1].StartLine, 6u);
}

TEST(V8004, FreshInstanceHasTheCodeAndGroup) {
  std::unique_ptr<analysis::Rule> rule = NewV8004Rule()->NewRule();
  EXPECT_EQ(rule->Name(), "V8004");
  EXPECT_EQ(rule->GetGroup(), "GA");
  EXPECT_NE(dynamic_cast<analysis::IVisitIfStmtRule*>(rule.get()), nullptr);
}

}  // namespace
}  // namespace quarlo::rules
