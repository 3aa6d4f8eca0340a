// What V8038's fixtures cannot say: the CWE of its warnings.
#include "analyzer/rules/V8038/V8038.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

TEST(V8038, CarriesCwe563) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8038Rule(), testutil::SourcePath("analyzer/rules/V8038/testdata/params"));
  ASSERT_FALSE(found.empty());
  for (const analysis::Diagnostic& d : found) EXPECT_EQ(d.CweId, 563u) << d.Message;
}

}  // namespace
}  // namespace quarlo::rules
