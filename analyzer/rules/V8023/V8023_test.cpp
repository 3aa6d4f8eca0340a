// What V8023's fixtures cannot say: its CWE, the columns of its positions,
// and that it needs the type information.
#include "analyzer/rules/V8023/V8023.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;
using ::testing::IsEmpty;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8023/testdata/" + name);
}

// The first position is the tested variable, the second the assigned one.
TEST(V8023, CarriesCwe253AndPointsAtBothVariables) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8023Rule(), testdata("messages"));
  ASSERT_EQ(found.size(), 1u);
  const Diagnostic& d = found[0];
  EXPECT_EQ(d.CweId, 253u);
  EXPECT_EQ(d.SastId, "");
  ASSERT_EQ(d.Positions.size(), 2u);
  EXPECT_EQ(d.Positions[0].StartLine, 7u);
  EXPECT_EQ(d.Positions[0].StartColumn, 5u);
  EXPECT_EQ(d.Positions[0].EndColumn, 9u);
  EXPECT_EQ(d.Positions[1].StartLine, 6u);
  EXPECT_EQ(d.Positions[1].StartColumn, 2u);
  EXPECT_EQ(d.Positions[1].EndColumn, 5u);
}

// Without type information no variable is known to be an error.
TEST(V8023, RaisesNothingWithoutTypeInformation) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    EXPECT_THAT(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8023Rule(), dir), IsEmpty()) << dir;
  }
}

}  // namespace
}  // namespace quarlo::rules
