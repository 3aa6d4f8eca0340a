// What V8039's fixtures cannot say: the texts of a call whose argument has
// no parameter name (no tracked callee has an unnamed parameter), every
// short message beside its detailed text, and the absence of a CWE.
#include "analyzer/rules/V8039/V8039.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

// Each case pairs the Texts a builder returned with the expected short message and detailed text.
// The first byte of the value picks "leading" or "trailing", and only the detailed text quotes the
// value between single quotes.
TEST(V8039, TextsNameTheSideTheValueAndThePlace) {
  struct Case {
    v8039::Texts got;
    std::string message;
    std::string detailed;
  };
  // The fourth case names its parameter and gets the "for the 'key' parameter" clause. The last
  // passes an empty param, so both sentences end at "as an argument".
  const Case cases[] = {
      {v8039::StructTagTexts("id "),
       "Suspicious trailing whitespace in the value of the struct tag.",
       "Suspicious trailing whitespace in the value 'id ' of the struct tag."},
      {v8039::MapKeyTexts(" k"), "Suspicious leading whitespace in the value of the map key.",
       "Suspicious leading whitespace in the value ' k' of the map key."},
      {v8039::StructFieldTexts("run ", "Name", "Command"),
       "Suspicious trailing whitespace in the value written to the 'Name' field of the 'Command' "
       "struct.",
       "Suspicious trailing whitespace in the value 'run ' written to the 'Name' field of the "
       "'Command' struct."},
      {v8039::CallArgTexts("HOME ", "Getenv", "function", "key"),
       "Suspicious trailing whitespace in the value passed to the 'Getenv' function as an "
       "argument for the 'key' parameter.",
       "Suspicious trailing whitespace in the value 'HOME ' passed to the 'Getenv' function as "
       "an argument for the 'key' parameter."},
      {v8039::CallArgTexts(" Accept", "Get", "method", ""),
       "Suspicious leading whitespace in the value passed to the 'Get' method as an argument.",
       "Suspicious leading whitespace in the value ' Accept' passed to the 'Get' method as an "
       "argument."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.message, c.message);
    EXPECT_EQ(c.got.detailed, c.detailed);
  }
}

// Runs the rule over three fixture directories and requires every diagnostic to carry a CweId of 0
// and an empty SastId.
TEST(V8039, CarriesNoCweAndNoSecurityId) {
  for (const char* fixture : {"tags", "maps", "calls"}) {
    std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
        *NewV8039Rule(),
        testutil::SourcePath(std::string("analyzer/rules/V8039/testdata/") + fixture));
    // An empty result would let the inner loop pass without checking anything, so each fixture
    // must yield at least one diagnostic. The fixture name is streamed to show which one failed.
    ASSERT_FALSE(found.empty()) << fixture;
    for (const analysis::Diagnostic& d : found) {
      EXPECT_EQ(d.CweId, 0u) << d.Message;
      EXPECT_EQ(d.SastId, "") << d.Message;
    }
  }
}

}  // namespace
}  // namespace quarlo::rules
