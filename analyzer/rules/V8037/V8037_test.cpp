// What V8037's fixtures cannot say: its CWE, that a warning covers the whole
// call, that without type information nothing is found, and the table of
// functions whose arguments must differ.
#include "analyzer/rules/V8037/V8037.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "analyzer/rules/V8037/unique_args.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// testdata joins name to the rule's fixture directory; an empty name gives the directory itself,
// whose cases RaisesNothingWithoutTypeInformation walks.
std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8037/testdata/" + name);
}

// Each directory must yield at least one diagnostic, so an empty result fails instead of passing
// the loop with nothing to check; every diagnostic must carry CWE 687 and an empty SAST id.
TEST(V8037, CarriesCwe687FromBothChecks) {
  for (const char* dir : {"table", "patterns"}) {
    std::vector<analysis::Diagnostic> found =
        ruletest::FixtureDiagnostics(*NewV8037Rule(), testdata(dir));
    ASSERT_FALSE(found.empty()) << dir;
    for (const analysis::Diagnostic& d : found) {
      EXPECT_EQ(d.CweId, 687u) << d.Message;
      EXPECT_EQ(d.SastId, "") << d.Message;
    }
  }
}

// "\tfound := strings.Contains(s, s)": the warning covers the call.
TEST(V8037, CoversTheCall) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8037Rule(), testdata("table"), "table.go");
  // The table fixture's file gives exactly two diagnostics, and only the first one's position is
  // checked.
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartLine, 6u);
  // In "\tfound := strings.Contains(s, s)" the tab is column 1 and "found := " takes columns 2 to
  // 10, so the call starts at 11. Its 22 characters end at 32, and EndColumn 33 is one past the
  // call's last character.
  EXPECT_EQ(found[0].Positions[0].StartColumn, 11u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 33u);
}

TEST(V8037, RaisesNothingWithoutTypeInformation) {
  // Every case directory under the fixture root is run without type information, and none may
  // yield a diagnostic.
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    EXPECT_THAT(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8037Rule(), dir), IsEmpty()) << dir;
  }
}

TEST(V8037, TableHolds43FunctionsWithoutReceivers) {
  std::span<const stringArgChecker> table = annotatedFuncsWithUniqueArgs();
  // The count pins the table at 43 entries, so adding or removing an entry means updating this
  // number.
  EXPECT_EQ(table.size(), 43u);
  for (const stringArgChecker& entry : table) {
    EXPECT_EQ(entry.Receiver, "") << entry.Package << "." << entry.Name;
    EXPECT_EQ(entry.ArgIndexes.size(), 2u) << entry.Package << "." << entry.Name;
  }
}

TEST(V8037, FindsEntriesByPackageReceiverAndName) {
  struct Case {
    std::string_view pkg;
    std::string_view receiver;
    std::string_view name;
    std::vector<int> indexes;  // empty: no entry
  };
  // These cases show that lookups need all three keys to match. "go/types" is found but "types" is
  // not, max exists only under builtin and not under math, and a receiver or an empty package
  // finds nothing even for a listed name.
  const Case cases[] = {
      {"strings", "", "Contains", {0, 1}},
      {"strings", "", "Replace", {1, 2}},
      {"strings", "", "SplitN", {0, 1}},
      {"bytes", "", "Replace", {1, 2}},
      {"bytes", "", "SplitN", {0, 1}},
      {"bytes", "", "Equal", {0, 1}},
      {"go/types", "", "IdenticalIgnoreTags", {0, 1}},
      {"image/draw", "", "Draw", {0, 2}},
      {"slices", "", "EqualFunc", {0, 1}},
      {"maps", "", "Equal", {0, 1}},
      {"reflect", "", "Copy", {0, 1}},
      {"math", "", "Min", {0, 1}},
      {"cmp", "", "Equal", {0, 1}},
      {"builtin", "", "max", {0, 1}},
      // Names the table does not hold, or holds for another package or
      // without a receiver.
      {"strings", "", "ReplaceAll", {}},
      {"strings", "", "Equal", {}},
      {"bytes", "", "Index", {}},
      {"types", "", "Identical", {}},
      {"draw", "", "Draw", {}},
      {"builtin", "", "append", {}},
      {"strings", "Builder", "Contains", {}},
      {"", "", "Contains", {}},
      {"math", "", "max", {}},
  };
  for (const Case& c : cases) {
    const stringArgChecker* entry = findUniqueArgsEntry(c.pkg, c.receiver, c.name);
    // An empty indexes vector marks a name that must not be found; continue moves on so that one
    // miss does not stop the other cases.
    if (c.indexes.empty()) {
      EXPECT_EQ(entry, nullptr) << c.pkg << "." << c.name;
      continue;
    }
    // ASSERT_NE aborts the test before the next line could dereference a null entry.
    ASSERT_NE(entry, nullptr) << c.pkg << "." << c.name;
    EXPECT_EQ(entry->ArgIndexes, c.indexes) << c.pkg << "." << c.name;
  }
}

TEST(V8037, TableListsThePackagesInOrder) {
  std::vector<std::string_view> packages;
  for (const stringArgChecker& entry : annotatedFuncsWithUniqueArgs()) {
    // Consecutive entries of one package collapse into one item, so a package split into two runs
    // would appear twice and fail ElementsAre.
    if (packages.empty() || packages.back() != entry.Package) packages.push_back(entry.Package);
  }
  EXPECT_THAT(packages, ElementsAre("strings", "bytes", "go/types", "image/draw", "slices", "maps",
                                    "reflect", "math", "cmp", "builtin"));
}

}  // namespace
}  // namespace quarlo::rules
