// What V8012's fixtures cannot say: its CWE, the extent of its position, and
// that it needs the type information.
#include "analyzer/rules/V8012/V8012.h"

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
  return testutil::SourcePath("analyzer/rules/V8012/testdata/" + name);
}

// The position is the whole declaration, from "func" to the closing brace.
TEST(V8012, CarriesCwe393AndCoversTheDeclaration) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8012Rule(), testdata("messages"));
  ASSERT_EQ(found.size(), 4u);
  for (const Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 393u);
    EXPECT_EQ(d.SastId, "");
  }
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartLine, 3u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 1u);
  EXPECT_EQ(found[0].Positions[0].EndLine, 8u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 2u);
}

// Without type information no value is known to be a constant.
TEST(V8012, RaisesNothingWithoutTypeInformation) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    EXPECT_THAT(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8012Rule(), dir), IsEmpty()) << dir;
  }
}

}  // namespace
}  // namespace quarlo::rules
