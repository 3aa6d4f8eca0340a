// What V8026's fixtures cannot say: it carries no CWE, and without type
// information no identifier is a counter.
#include "analyzer/rules/V8026/V8026.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8026/testdata/" + name);
}

TEST(V8026, CarriesNoCweNorSastId) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8026Rule(), testdata("bounds"));
  ASSERT_EQ(found.size(), 6u);
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 0u);
    EXPECT_EQ(d.SastId, "");
  }
}

TEST(V8026, WithoutTypeInformationFindsNoCounters) {
  EXPECT_TRUE(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8026Rule(), testdata("nests")).empty());
}

}  // namespace
}  // namespace quarlo::rules
