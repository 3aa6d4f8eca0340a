// What V8001's fixtures cannot say: where a warning's positions start.
#include "analyzer/rules/V8001/V8001.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8001/testdata/" + name);
}

// The positions are the later operand, then the earlier one; on one line
// they make one position, which starts at the later operand.
TEST(V8001, PositionStartsAtTheLaterOperand) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8001Rule(), testdata("operands"), "/messages.go");
  ASSERT_EQ(found.size(), 3u);
  ASSERT_EQ(found[1].Positions.size(), 1u);
  EXPECT_EQ(found[1].Positions[0].StartColumn, 25u);
  for (const Diagnostic& d : found) EXPECT_EQ(d.CweId, 0u);
}

}  // namespace
}  // namespace quarlo::rules
