#include "analyzer/rules/V8019/V8019.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "analyzer/rules/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using ::testing::UnorderedElementsAre;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8019/testdata/" + name);
}

TEST(V8019, Fixtures) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    ruletest::ExpectFixtureMatches(*NewV8019Rule(), dir);
  }
}

TEST(V8019, BelongsToTheGeneralGroup) {
  std::unique_ptr<analysis::Rule> rule = NewV8019Rule()->NewRule();
  EXPECT_EQ(rule->Name(), "V8019");
  EXPECT_EQ(rule->GetGroup(), "GA");
}

// The messages fixture carries no annotations, so every warning comes back
// as unexpected together with the text that the report would show: the
// detailed text naming the later expression as printed, unless that makes
// it too long.
TEST(V8019, MessageTexts) {
  const std::string prefix = "texts.go:";
  EXPECT_THAT(ruletest::CheckFixture(*NewV8019Rule(), testdata("messages/texts")),
              UnorderedElementsAre(
                  prefix + "7: unexpected warning V8019 (level 1): Two or more equivalent "
                           "expressions 'y' are specified inside the case expression list.",
                  prefix + "8: unexpected warning V8019 (level 3): Two or more equivalent "
                           "expressions 'g(y + 1)' are specified inside the case expression list.",
                  prefix + "9: unexpected warning V8019 (level 1): Two or more equivalent "
                           "expressions are specified inside the case expression list."));
}

}  // namespace
}  // namespace quarlo::rules
