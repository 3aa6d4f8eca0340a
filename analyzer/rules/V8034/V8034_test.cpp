// What V8034's fixtures cannot say: its CWE, that a warning covers the whole
// call, and that without type information nothing is compared.
#include "analyzer/rules/V8034/V8034.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using ::testing::IsEmpty;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8034/testdata/" + name);
}

TEST(V8034, CarriesCwe683) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8034Rule(), testdata("swaps"));
  ASSERT_EQ(found.size(), 8u);
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 683u) << d.Message;
    EXPECT_EQ(d.SastId, "") << d.Message;
  }
}

// "\tresize(h, w)": the warning covers the call from its callee to its
// closing parenthesis.
TEST(V8034, CoversTheCall) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8034Rule(), testdata("swaps"), "levels.go");
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartLine, 9u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 2u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 14u);
}

TEST(V8034, RaisesNothingWithoutTypeInformation) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    EXPECT_THAT(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8034Rule(), dir), IsEmpty()) << dir;
  }
}

}  // namespace
}  // namespace quarlo::rules
