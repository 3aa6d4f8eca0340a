// What V8035's fixtures cannot say: its warnings carry no CWE, and
// without type information the rule finds nothing.
#include "analyzer/rules/V8035/V8035.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

const std::string kFixture = testutil::SourcePath("analyzer/rules/V8035/testdata/conflicts");

TEST(V8035, CarriesNoCwe) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(*NewV8035Rule(), kFixture);
  ASSERT_FALSE(found.empty());
  for (const analysis::Diagnostic& d : found) EXPECT_EQ(d.CweId, 0u) << d.Message;
}

TEST(V8035, FindsNothingWithoutTypes) {
  EXPECT_TRUE(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8035Rule(), kFixture).empty());
}

}  // namespace
}  // namespace quarlo::rules
