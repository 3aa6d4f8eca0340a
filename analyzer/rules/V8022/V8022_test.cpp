// What V8022's fixtures cannot say: the stop-word test on its own, and that
// the warnings carry no CWE.
#include "analyzer/rules/V8022/V8022.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

struct stopCase {
  std::string text;
  bool isParam;
  bool stop;
};

TEST(V8022, StopWordsAreWholeLowerCasedParts) {
  const std::vector<stopCase> cases = {
      {"/src/pkg/test/helper.go", false, true},
      {"/src/pkg/testdata/helper.go", false, false},  // one part, not "test"
      {"/src/pkg/helper_test.go", false, true},
      {"debugDump.go", false, true},
      {"autogen2.go", false, true},  // numbers are ignored
      {"/tmp/mods/tools/x.go", false, false},
      {"ctx", false, false},  // a parameter word, for parameters only
      {"ctx", true, true},
      {"appCfg", true, true},
      {"*log.Logger", true, true},
      {"ConfigMap", true, true},
      {"contextual", true, false},
      {"width", true, false},
  };
  for (const stopCase& c : cases) {
    SCOPED_TRACE(c.text + (c.isParam ? " (parameter)" : ""));
    EXPECT_EQ(checkForStopWords(c.text, c.isParam), c.stop);
  }
}

// The fixture is the one whose package the process-wide set of interface
// method names must come from, so that running this test first in a
// process that runs all the fixtures changes nothing.
TEST(V8022, CarriesNoCwe) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8022Rule(), testutil::SourcePath("analyzer/rules/V8022/testdata/implements"));
  ASSERT_FALSE(found.empty());
  for (const analysis::Diagnostic& d : found) EXPECT_EQ(d.CweId, 0u) << d.Message;
}

}  // namespace
}  // namespace quarlo::rules
