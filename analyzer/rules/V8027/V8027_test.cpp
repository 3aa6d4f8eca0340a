// What V8027's fixtures cannot say: its CWE and the position, which is the
// suspicious comparison alone.
#include "analyzer/rules/V8027/V8027.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

TEST(V8027, CarriesCwe670AtTheSuspiciousComparison) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8027Rule(), testutil::SourcePath("analyzer/rules/V8027/testdata/fields"), "/second.go");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].CweId, 670u);
  EXPECT_EQ(found[0].SastId, "");
  ASSERT_EQ(found[0].Positions.size(), 1u);
  // return a.x == b.x && a.y == b.y && a.z == b.y: columns 37 to 47.
  EXPECT_EQ(found[0].Positions[0].StartLine, 5u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 37u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 47u);
}

}  // namespace
}  // namespace quarlo::rules
