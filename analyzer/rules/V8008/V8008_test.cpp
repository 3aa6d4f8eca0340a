// What V8008's fixtures cannot say: it carries no CWE and no SAST id.
#include "analyzer/rules/V8008/V8008.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

TEST(V8008, CarriesNoCweAndNoSastId) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8008Rule(), testutil::SourcePath("analyzer/rules/V8008/testdata/messages"));
  ASSERT_EQ(found.size(), 3u);
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 0u) << d.Message;
    EXPECT_EQ(d.SastId, "") << d.Message;
  }
}

}  // namespace
}  // namespace quarlo::rules
