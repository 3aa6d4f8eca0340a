// What V8018's fixtures cannot say: the CWE, which follows the operator.
#include "analyzer/rules/V8018/V8018.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

TEST(V8018, CarriesCwe571ForNotEqualAnd570Otherwise) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8018Rule(), testutil::SourcePath("analyzer/rules/V8018/testdata/nan"), "/nan.go");
  std::vector<uint32_t> cwes;
  for (const analysis::Diagnostic& d : found) cwes.push_back(d.CweId);
  EXPECT_EQ(cwes, (std::vector<uint32_t>{571, 570, 570, 570, 570, 570}));
}

}  // namespace
}  // namespace quarlo::rules
