#include "analyzer/rules/V8005/V8005.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyzer/rules/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8005/testdata/" + name);
}

TEST(V8005, Fixtures) {
  std::vector<std::string> cases = ruletest::FixtureCases(testdata(""));
  ASSERT_FALSE(cases.empty());
  for (const std::string& dir : cases) ruletest::ExpectFixtureMatches(*NewV8005Rule(), dir);
}

TEST(V8005, WarnsAtBothBlocksWithTheMessageAndCwe) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8005Rule(), testdata("messages"));
  ASSERT_EQ(found.size(), 1u);
  const analysis::Diagnostic& d = found[0];
  EXPECT_EQ(d.Rule, "V8005");
  EXPECT_EQ(d.Message, "The 'then' statement is equivalent to the 'else' statement.");
  EXPECT_EQ(d.Level, 2);  // the annotation is a comment in the then-block only
  EXPECT_EQ(d.CweId, 691u);
  EXPECT_EQ(d.SastId, "");
  ASSERT_EQ(d.Positions.size(), 2u);
  EXPECT_EQ(d.Positions[0].StartLine, 6u);
  EXPECT_EQ(d.Positions[0].EndLine, 8u);
  EXPECT_EQ(d.Positions[1].StartLine, 8u);
  EXPECT_EQ(d.Positions[1].EndLine, 10u);
}

TEST(V8005, FreshInstanceHasTheCodeAndGroup) {
  std::unique_ptr<analysis::Rule> rule = NewV8005Rule()->NewRule();
  EXPECT_EQ(rule->Name(), "V8005");
  EXPECT_EQ(rule->GetGroup(), "GA");
  EXPECT_NE(dynamic_cast<analysis::IVisitIfStmtRule*>(rule.get()), nullptr);
}

}  // namespace
}  // namespace quarlo::rules
