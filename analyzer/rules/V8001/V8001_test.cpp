// V8001 over its fixture modules, and the texts of its warnings.
#include "analyzer/rules/V8001/V8001.h"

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
  return testutil::SourcePath("analyzer/rules/V8001/testdata/" + name);
}

TEST(V8001, Fixtures) {
  std::vector<std::string> cases = ruletest::FixtureCases(testdata(""));
  ASSERT_FALSE(cases.empty());
  for (const std::string& dir : cases) ruletest::ExpectFixtureMatches(*NewV8001Rule(), dir);
}

TEST(V8001, IdentifiesItself) {
  std::unique_ptr<analysis::Rule> rule = NewV8001Rule();
  EXPECT_EQ(rule->Name(), "V8001");
  EXPECT_EQ(rule->GetGroup(), "GA");
  EXPECT_EQ(rule->NewRule()->Name(), "V8001");
}

// The detailed text names the operand unless it would make the message too
// long; the positions are the later operand, then the earlier one.
TEST(V8001, MessagesNameTheOperandAndTheOperator) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8001Rule(), testdata("operands"), "/messages.go");
  std::vector<std::string> messages;
  for (const Diagnostic& d : found) {
    messages.push_back(d.Message);
    EXPECT_EQ(d.Level, 1);
    EXPECT_EQ(d.CweId, 0u);
    EXPECT_EQ(d.SastId, "");
  }
  EXPECT_THAT(
      messages,
      ::testing::ElementsAre(
          "Identical sub-expressions 'n' to the left and to the right of the '-' operator.",
          "Identical sub-expressions 'first' to the left and to the right of the '&&' operator.",
          "Identical sub-expressions to the left and to the right of the '==' operator."));
  ASSERT_EQ(found.size(), 3u);
  ASSERT_EQ(found[0].Positions.size(), 1u);
  ASSERT_EQ(found[1].Positions.size(), 1u);
  EXPECT_EQ(found[1].Positions[0].StartColumn, 25u);
}

}  // namespace
}  // namespace quarlo::rules
