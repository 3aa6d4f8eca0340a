// V8003 over its fixture modules, and the texts of its warnings.
#include "analyzer/rules/V8003/V8003.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyzer/rules/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8003/testdata/" + name);
}

TEST(V8003, Fixtures) {
  std::vector<std::string> cases = ruletest::FixtureCases(testdata(""));
  ASSERT_FALSE(cases.empty());
  for (const std::string& dir : cases) ruletest::ExpectFixtureMatches(*NewV8003Rule(), dir);
}

TEST(V8003, IdentifiesItself) {
  std::unique_ptr<analysis::Rule> rule = NewV8003Rule();
  EXPECT_EQ(rule->Name(), "V8003");
  EXPECT_EQ(rule->GetGroup(), "GA");
  EXPECT_EQ(rule->NewRule()->Name(), "V8003");
}

// Each unary operator suggests its own compound operator; every warning
// carries CWE-480 and covers the whole statement.
TEST(V8003, MessagesSuggestTheCompoundOperator) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8003Rule(), testdata("assignments"), "/assignments.go");
  std::vector<std::string> messages;
  for (const Diagnostic& d : found) {
    messages.push_back(d.Message);
    EXPECT_EQ(d.Level, 1);
    EXPECT_EQ(d.CweId, 480u);
    EXPECT_EQ(d.SastId, "");
  }
  const std::string plus =
      "Possible incorrect assignment. Probably the '+=' operator should be used here.";
  const std::string minus =
      "Possible incorrect assignment. Probably the '-=' operator should be used here.";
  const std::string unequal =
      "Possible incorrect assignment. Probably the '!=' operator should be used here.";
  EXPECT_THAT(messages, ::testing::ElementsAre(plus, minus, minus, minus, unequal, unequal));
  ASSERT_FALSE(found.empty());
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 2u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 8u);
}

}  // namespace
}  // namespace quarlo::rules
