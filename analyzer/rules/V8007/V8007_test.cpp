// What V8007's fixtures cannot say: that it has no CWE, and the extent of
// its two positions.
#include "analyzer/rules/V8007/V8007.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;

// The first position is the whole statement, the second the recover
// identifier; on one line they make one position.
TEST(V8007, CarriesNoCweAndCoversTheStatementAndRecover) {
  std::vector<Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8007Rule(), testutil::SourcePath("analyzer/rules/V8007/testdata/messages"));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].CweId, 0u);
  EXPECT_EQ(found[0].SastId, "");
  EXPECT_EQ(found[0].Positions.size(), 1u);

  const Diagnostic& twoLines = found[1];
  EXPECT_EQ(twoLines.CweId, 0u);
  ASSERT_EQ(twoLines.Positions.size(), 2u);
  EXPECT_EQ(twoLines.Positions[0].StartLine, 11u);
  EXPECT_EQ(twoLines.Positions[0].StartColumn, 2u);
  EXPECT_EQ(twoLines.Positions[0].EndLine, 13u);
  EXPECT_EQ(twoLines.Positions[0].EndColumn, 5u);
  EXPECT_EQ(twoLines.Positions[1].StartLine, 12u);
  EXPECT_EQ(twoLines.Positions[1].StartColumn, 3u);
  EXPECT_EQ(twoLines.Positions[1].EndColumn, 10u);
}

}  // namespace
}  // namespace quarlo::rules
