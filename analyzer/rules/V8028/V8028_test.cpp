// What V8028's fixtures cannot say: its CWE, and that without type
// information no counter matches another.
#include "analyzer/rules/V8028/V8028.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8028/testdata/" + name);
}

TEST(V8028, CarriesCwe691) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8028Rule(), testdata("posts"));
  ASSERT_EQ(found.size(), 4u);
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 691u);
    EXPECT_EQ(d.SastId, "");
  }
}

TEST(V8028, WithoutTypeInformationRaisesNothing) {
  EXPECT_TRUE(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8028Rule(), testdata("posts")).empty());
}

}  // namespace
}  // namespace quarlo::rules
