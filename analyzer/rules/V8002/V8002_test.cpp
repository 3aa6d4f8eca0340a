// V8002 over its fixture modules, and the texts of its warnings.
#include "analyzer/rules/V8002/V8002.h"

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
  return testutil::SourcePath("analyzer/rules/V8002/testdata/" + name);
}

TEST(V8002, Fixtures) {
  std::vector<std::string> cases = ruletest::FixtureCases(testdata(""));
  ASSERT_FALSE(cases.empty());
  for (const std::string& dir : cases) ruletest::ExpectFixtureMatches(*NewV8002Rule(), dir);
}

TEST(V8002, IdentifiesItself) {
  std::unique_ptr<analysis::Rule> rule = NewV8002Rule();
  EXPECT_EQ(rule->Name(), "V8002");
  EXPECT_EQ(rule->GetGroup(), "GA");
  EXPECT_EQ(rule->NewRule()->Name(), "V8002");
}

// The detailed text names the target unless it would make the message too
// long; the warning covers the whole statement.
TEST(V8002, MessagesNameTheTarget) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8002Rule(), testdata("assignments"), "/messages.go");
  std::vector<std::string> messages;
  for (const Diagnostic& d : found) {
    messages.push_back(d.Message);
    EXPECT_EQ(d.Level, 2);
    EXPECT_EQ(d.CweId, 0u);
    EXPECT_EQ(d.SastId, "");
  }
  EXPECT_THAT(messages, ::testing::ElementsAre("Self-assignment: 'p.x' assigned to itself",
                                               "Self-assignment."));
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 2u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 11u);
}

}  // namespace
}  // namespace quarlo::rules
