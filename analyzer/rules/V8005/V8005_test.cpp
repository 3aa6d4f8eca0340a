// What V8005's fixtures cannot say: its CWE and the extent of each block.
#include "analyzer/rules/V8005/V8005.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8005/testdata/" + name);
}

// The two positions are the then-block and the else-block, each from its
// opening brace to its closing one.
TEST(V8005, CarriesCwe691AndCoversBothBlocks) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8005Rule(), testdata("messages"));
  ASSERT_EQ(found.size(), 1u);
  const Diagnostic& d = found[0];
  EXPECT_EQ(d.CweId, 691u);
  EXPECT_EQ(d.SastId, "");
  ASSERT_EQ(d.Positions.size(), 2u);
  EXPECT_EQ(d.Positions[0].StartLine, 6u);
  EXPECT_EQ(d.Positions[0].EndLine, 8u);
  EXPECT_EQ(d.Positions[1].StartLine, 8u);
  EXPECT_EQ(d.Positions[1].EndLine, 10u);
}

}  // namespace
}  // namespace quarlo::rules
