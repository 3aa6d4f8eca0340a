// What V8006's fixtures cannot say: its CWE, the same for every keyword.
#include "analyzer/rules/V8006/V8006.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

TEST(V8006, CarriesCwe670ForEveryKeyword) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8006Rule(), testutil::SourcePath("analyzer/rules/V8006/testdata/messages"));
  struct Want {
    const char* message;
    uint32_t cwe;
  };
  const Want want[] = {
      {"Unconditional 'return' inside loop", 670},
      {"Unconditional 'break' inside loop", 670},
      {"Unconditional 'continue' inside loop", 670},
      {"Unconditional 'goto' inside loop", 670},
  };
  ASSERT_EQ(found.size(), std::size(want));
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].Message, want[i].message) << i;
    EXPECT_EQ(found[i].CweId, want[i].cwe) << want[i].message;
    EXPECT_EQ(found[i].SastId, "") << want[i].message;
  }
}

}  // namespace
}  // namespace quarlo::rules
