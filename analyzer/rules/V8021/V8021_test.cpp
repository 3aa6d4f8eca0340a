#include "analyzer/rules/V8021/V8021.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "analyzer/rules/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using ::testing::UnorderedElementsAre;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8021/testdata/" + name);
}

TEST(V8021, Fixtures) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    ruletest::ExpectFixtureMatches(*NewV8021Rule(), dir);
  }
}

TEST(V8021, BelongsToTheGeneralGroup) {
  std::unique_ptr<analysis::Rule> rule = NewV8021Rule()->NewRule();
  EXPECT_EQ(rule->Name(), "V8021");
  EXPECT_EQ(rule->GetGroup(), "GA");
}

// The messages fixture carries no annotations, so every warning comes back
// as unexpected together with the text that the report would show: the
// detailed text, unless the expression makes it too long.
TEST(V8021, MessageTexts) {
  const std::string prefix = "texts.go:";
  EXPECT_THAT(ruletest::CheckFixture(*NewV8021Rule(), testdata("messages/texts")),
              UnorderedElementsAre(
                  prefix + "5: unexpected warning V8021 (level 2): Using the \"-\" unary operator "
                           "several times in the \"- -x\" expression reverses the result.",
                  prefix + "6: unexpected warning V8021 (level 2): Using the \"!\" unary operator "
                           "several times in the \"!(!ok)\" expression reverses the result.",
                  prefix + "7: unexpected warning V8021 (level 2): Using the \"+\" unary operator "
                           "several times in the \"+ +x\" expression is meaningless.",
                  prefix + "8: unexpected warning V8021 (level 2): Using the \"-\" unary operator "
                           "several times reverses the result."));
}

}  // namespace
}  // namespace quarlo::rules
