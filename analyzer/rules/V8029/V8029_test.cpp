// What V8029's fixtures cannot say: its CWE, the column of a warning whose
// two identifiers share a line, and that without type information no
// identifier is a variable.
#include "analyzer/rules/V8029/V8029.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8029/testdata/" + name);
}

TEST(V8029, CarriesCwe691) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8029Rule(), testdata("declarations"));
  ASSERT_EQ(found.size(), 5u);
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 691u);
    EXPECT_EQ(d.SastId, "");
  }
}

// "\t\tfor j := 0; i < m; j++ {": the warning starts at the i of the
// condition, and the inner counter on the same line adds no position.
TEST(V8029, StartsAtTheOuterCounterOfTheCondition) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8029Rule(), testdata("conditions"));
  ASSERT_FALSE(found.empty());
  const analysis::Diagnostic& first = found[0];
  ASSERT_EQ(first.Positions.size(), 1u);
  EXPECT_EQ(first.Positions[0].StartLine, 11u);
  EXPECT_EQ(first.Positions[0].StartColumn, 15u);
  EXPECT_EQ(first.Positions[0].EndColumn, 16u);
}

TEST(V8029, WithoutTypeInformationRaisesNothing) {
  EXPECT_TRUE(
      ruletest::FixtureDiagnosticsWithoutTypes(*NewV8029Rule(), testdata("conditions")).empty());
}

}  // namespace
}  // namespace quarlo::rules
