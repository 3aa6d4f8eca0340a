// What V8015's fixtures cannot say: its CWE.
#include "analyzer/rules/V8015/V8015.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

// Runs V8015 over the xor fixture; the non-empty assertion keeps the loop below from passing when
// no warning is produced at all.
TEST(V8015, CarriesCwe480) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8015Rule(), testutil::SourcePath("analyzer/rules/V8015/testdata/xor"));
  ASSERT_FALSE(found.empty());
  for (const analysis::Diagnostic& d : found) {
    // Every warning carries CWE 480, whatever its operands.
    EXPECT_EQ(d.CweId, 480u) << d.Message;
    EXPECT_EQ(d.SastId, "") << d.Message;
  }
}

}  // namespace
}  // namespace quarlo::rules
