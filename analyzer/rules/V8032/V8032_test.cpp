// What V8032's fixtures cannot say: its CWE, the extent of its position,
// that it needs the type information, and the contents of its set of names.
#include "analyzer/rules/V8032/V8032.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "analyzer/rules/V8032/pure_stdlib.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;
using ::testing::IsEmpty;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8032/testdata/" + name);
}

// The position is the call, without the statement's trailing comment.
TEST(V8032, CarriesCwe252AndCoversTheCall) {
  std::vector<Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8032Rule(), testdata("messages"));
  ASSERT_EQ(found.size(), 2u);
  for (const Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 252u);
    EXPECT_EQ(d.SastId, "");
  }
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartLine, 9u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 2u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 22u);
}

// Without type information no callee is known.
TEST(V8032, RaisesNothingWithoutTypeInformation) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    EXPECT_THAT(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8032Rule(), dir), IsEmpty()) << dir;
  }
}

TEST(V8032, PureStdlibHoldsTheFullNamesOf277Functions) { EXPECT_EQ(pureStdlib().size(), 277u); }

TEST(V8032, PureStdlibSpellsNamesAsFuncFullName) {
  struct Case {
    std::string_view name;
    bool held;
  };
  const Case cases[] = {
      {"errors.New", true},
      {"fmt.Errorf", true},
      {"sort.Reverse", true},
      {"strings.TrimSpace", true},
      {"strings.Split", true},
      {"(*net/http.Request).WithContext", true},
      {"time.UnixMilli", true},
      {"(time.Time).Add", true},
      {"(time.Time).ZoneBounds", true},
      {"slices.AppendSeq", true},
      {"slices.Values", true},
      {"math.Float64frombits", true},
      {"math.RoundToEven", true},
      {"bytes.ToValidUTF8", true},
      {"bytes.Map", true},
      {"net/http.CanonicalHeaderKey", true},
      {"net/http.StatusText", true},
      {"unicode.SimpleFold", true},
      {"unicode.IsSymbol", true},
      // Other spellings of the same functions.
      {"http.StatusText", false},
      {"(net/http.Request).WithContext", false},
      {"(*time.Time).Add", false},
      {"time.Time.Add", false},
      {"strings.trimSpace", false},
      {" strings.TrimSpace", false},
      // Functions with effects, and ones the set leaves out.
      {"fmt.Println", false},
      {"fmt.Sprintln", false},
      {"strings.Cut", false},
      {"slices.Sort", false},
      {"(*strings.Builder).String", false},
      {"(time.Time).UnmarshalJSON", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pureStdlib().contains(c.name), c.held) << c.name;
  }
}

}  // namespace
}  // namespace quarlo::rules
