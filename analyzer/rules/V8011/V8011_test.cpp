#include "analyzer/rules/V8011/V8011.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "analyzer/rules/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using ::testing::UnorderedElementsAre;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8011/testdata/" + name);
}

TEST(V8011, Fixtures) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    ruletest::ExpectFixtureMatches(*NewV8011Rule(), dir);
  }
}

TEST(V8011, BelongsToTheGeneralGroup) {
  std::unique_ptr<analysis::Rule> rule = NewV8011Rule()->NewRule();
  EXPECT_EQ(rule->Name(), "V8011");
  EXPECT_EQ(rule->GetGroup(), "GA");
}

// The messages fixture carries no annotations, so every warning comes back
// as unexpected together with the text that the report would show: the
// detailed text naming the repeated expression (a text target by its
// name), unless that makes it too long.
TEST(V8011, MessageTexts) {
  const std::string prefix = "texts.go:";
  const std::string tail = " to the left and to the right of compound assignment.";
  EXPECT_THAT(ruletest::CheckFixture(*NewV8011Rule(), testdata("messages/texts")),
              UnorderedElementsAre(
                  prefix +
                      "4: unexpected warning V8011 (level 1): Identical expression "
                      "'x'" +
                      tail,
                  prefix +
                      "5: unexpected warning V8011 (level 1): Identical expression "
                      "'s'" +
                      tail,
                  prefix +
                      "6: unexpected warning V8011 (level 2): Identical expression "
                      "'a[i]'" +
                      tail,
                  prefix + "7: unexpected warning V8011 (level 1): Identical expression" + tail));
}

}  // namespace
}  // namespace quarlo::rules
