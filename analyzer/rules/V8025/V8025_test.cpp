// What V8025's fixtures cannot say: its warnings carry CWE 561 (dead code), and
// without type information the rule finds nothing.
#include "analyzer/rules/V8025/V8025.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

const std::string kFixture = testutil::SourcePath("analyzer/rules/V8025/testdata/unreachable");

TEST(V8025, CarriesCwe561) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(*NewV8025Rule(), kFixture);
  ASSERT_FALSE(found.empty());
  for (const analysis::Diagnostic& d : found) EXPECT_EQ(d.CweId, 561u) << d.Message;
}

TEST(V8025, FindsNothingWithoutTypes) {
  EXPECT_TRUE(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8025Rule(), kFixture).empty());
}

}  // namespace
}  // namespace quarlo::rules
