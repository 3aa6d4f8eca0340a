// What V8003's fixtures cannot say: its CWE and the extent of a warning.
#include "analyzer/rules/V8003/V8003.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8003/testdata/" + name);
}

// Every warning carries CWE-480 and covers the whole statement.
TEST(V8003, CarriesCwe480AndCoversTheStatement) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8003Rule(), testdata("assignments"), "/assignments.go");
  ASSERT_EQ(found.size(), 6u);
  for (const Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 480u);
    EXPECT_EQ(d.SastId, "");
  }
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 2u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 8u);
}

}  // namespace
}  // namespace quarlo::rules
