// What V8002's fixtures cannot say: the extent of a warning.
#include "analyzer/rules/V8002/V8002.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8002/testdata/" + name);
}

// The warning covers the whole assignment statement.
TEST(V8002, WarningCoversTheStatement) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8002Rule(), testdata("assignments"), "/messages.go");
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 2u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 11u);
  for (const Diagnostic& d : found) EXPECT_EQ(d.CweId, 0u);
}

}  // namespace
}  // namespace quarlo::rules
