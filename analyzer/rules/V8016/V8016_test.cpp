// What V8016's fixtures cannot say: its CWE, the same at both levels.
#include "analyzer/rules/V8016/V8016.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

TEST(V8016, CarriesCwe691AtBothLevels) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8016Rule(), testutil::SourcePath("analyzer/rules/V8016/testdata/messages"));
  struct Want {
    int level;
    uint32_t cwe;
  };
  // Exactly two warnings are expected, in order: the never-met case at level 1, then the runs-once
  // case at level 2, both with CWE 691.
  const Want want[] = {{1, 691}, {2, 691}};
  // Checking the size first keeps the indexed loop from reading past either array.
  ASSERT_EQ(found.size(), std::size(want));
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].Level, want[i].level) << i;
    EXPECT_EQ(found[i].CweId, want[i].cwe) << i;
    EXPECT_EQ(found[i].SastId, "") << i;
  }
}

}  // namespace
}  // namespace quarlo::rules
