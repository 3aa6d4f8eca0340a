// What V8036's fixtures cannot say: the CWE, which follows the quantifier,
// and the table of bounds.
#include "analyzer/rules/V8036/V8036.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "analyzer/rules/V8036/bounds.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

namespace types = gomodel::types;

// Each message must contain exactly one of the two quantifier sentences, and its CWE must follow
// it: No with 570, Every with 571.
TEST(V8036, CarriesCwe570ForNoAnd571ForEvery) {
  for (const char* fixture : {"zero", "bounds"}) {
    std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
        *NewV8036Rule(),
        testutil::SourcePath(std::string("analyzer/rules/V8036/testdata/") + fixture));
    ASSERT_FALSE(found.empty()) << fixture;
    for (const analysis::Diagnostic& d : found) {
      bool never = d.Message.find(". No value of type") != std::string::npos;
      bool always = d.Message.find(". Every value of type") != std::string::npos;
      // Unequal flags mean exactly one of the two sentences was found.
      ASSERT_NE(never, always) << d.Message;
      EXPECT_EQ(d.CweId, never ? 570u : 571u) << d.Message;
    }
  }
}

TEST(V8036, BoundsOfEveryIntegerKind) {
  struct Case {
    types::BasicKind kind;
    std::string_view max;
    std::string_view min;  // empty: none
  };
  // int expects the same values as int64, and uint the same as uint64, whatever platform the test
  // runs on. Unsigned kinds expect no lower bound.
  const Case cases[] = {
      {types::Int, "9223372036854775807", "-9223372036854775808"},
      {types::Int8, "127", "-128"},
      {types::Int16, "32767", "-32768"},
      {types::Int32, "2147483647", "-2147483648"},
      {types::Int64, "9223372036854775807", "-9223372036854775808"},
      {types::Uint, "18446744073709551615", ""},
      {types::Uint8, "255", ""},
      {types::Uint16, "65535", ""},
      {types::Uint32, "4294967295", ""},
      {types::Uint64, "18446744073709551615", ""},
  };
  for (const Case& c : cases) {
    const kindBounds* b = boundsOf(c.kind);
    ASSERT_NE(b, nullptr) << int(c.kind);
    ASSERT_NE(b->max, nullptr);
    // ExactString compares the full decimal text, so the uint64 maximum is checked beyond the
    // signed 64-bit range.
    EXPECT_EQ(boundValue(*b->max)->ExactString(), c.max);
    if (c.min.empty()) {
      EXPECT_EQ(b->min, nullptr) << c.max;
    } else {
      ASSERT_NE(b->min, nullptr) << c.max;
      EXPECT_EQ(boundValue(*b->min)->ExactString(), c.min);
    }
  }
  // uintptr must have no bounds even though it is an integer kind, and an untyped integer kind has
  // none either.
  for (types::BasicKind none : {types::Uintptr, types::Float32, types::Float64, types::Complex128,
                                types::String, types::Bool, types::UntypedInt}) {
    EXPECT_EQ(boundsOf(none), nullptr) << int(none);
  }
}

}  // namespace
}  // namespace quarlo::rules
