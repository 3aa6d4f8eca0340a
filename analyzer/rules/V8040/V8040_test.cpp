// What V8040's fixtures cannot say: the CWE of its warnings.
#include "analyzer/rules/V8040/V8040.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

TEST(V8040, CarriesCwe563) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8040Rule(), testutil::SourcePath("analyzer/rules/V8040/testdata/overwrite"));
  ASSERT_FALSE(found.empty());
  for (const analysis::Diagnostic& d : found) EXPECT_EQ(d.CweId, 563u) << d.Message;
}

}  // namespace
}  // namespace quarlo::rules
