// What V8004's fixtures cannot say: its CWE.
#include "analyzer/rules/V8004/V8004.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;

// testdata turns a fixture directory name into its path under this rule's testdata folder, by way
// of testutil::SourcePath.
std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8004/testdata/" + name);
}

// The messages fixture must yield exactly one diagnostic, and it must carry CWE-570 with an empty
// SAST id.
TEST(V8004, CarriesCwe570) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8004Rule(), testdata("messages"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].CweId, 570u);
  EXPECT_EQ(found[0].SastId, "");
}

}  // namespace
}  // namespace quarlo::rules
