// What V8031's fixtures cannot say: the CWE, which tells writes from
// reads, and the security tag.
#include "analyzer/rules/V8031/V8031.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analyzer/config/config.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

class V8031 : public testing::Test {
 protected:
  // The second test installs a global config, so resetting it here keeps it from leaking into
  // later tests.
  void TearDown() override { config::ResetConfigForTesting(); }

  static std::vector<analysis::Diagnostic> found() {
    return ruletest::FixtureDiagnostics(
        *NewV8031Rule(), testutil::SourcePath("analyzer/rules/V8031/testdata/lenindex"));
  }
};

TEST_F(V8031, CarriesCwe787UnderAnAssignmentAnd193Otherwise) {
  struct Case {
    uint32_t line;
    uint32_t cwe;
  };
  const std::vector<Case> want = {
      {11, 787}, {12, 787}, {13, 787}, {14, 193}, {14, 193},
      {14, 193}, {19, 787}, {20, 193}, {25, 193},
  };
  std::vector<analysis::Diagnostic> got = found();
  // The size is asserted first so that the loop below never indexes past the end of got.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_FALSE(got[i].Positions.empty());
    EXPECT_EQ(got[i].Positions[0].StartLine, want[i].line) << i;
    EXPECT_EQ(got[i].CweId, want[i].cwe) << "line " << want[i].line;
  }
}

// The tag is expected in SastId only after SecurityRelatedIssues has been switched on.
TEST_F(V8031, TaggedAsBufferOverflowWhenSecurityIssuesAreOn) {
  auto settings = std::make_unique<config::Config>();
  settings->SecurityRelatedIssues = true;
  config::SetConfig(std::move(settings));
  std::vector<analysis::Diagnostic> got = found();
  ASSERT_FALSE(got.empty());
  for (const analysis::Diagnostic& d : got) EXPECT_EQ(d.SastId, "SEC-BUF-OVERFLOW") << d.Message;
}

}  // namespace
}  // namespace quarlo::rules
