// What V8030's fixtures cannot say: its CWE, and that without type
// information no counter matches another.
#include "analyzer/rules/V8030/V8030.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8030/testdata/" + name);
}

TEST(V8030, CarriesCwe691) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8030Rule(), testdata("inits"));
  ASSERT_EQ(found.size(), 6u);
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 691u);
    EXPECT_EQ(d.SastId, "");
  }
}

TEST(V8030, WithoutTypeInformationRaisesNothing) {
  EXPECT_TRUE(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8030Rule(), testdata("inits")).empty());
}

}  // namespace
}  // namespace quarlo::rules
