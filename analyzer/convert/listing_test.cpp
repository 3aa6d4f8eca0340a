/*
 * Tests how ShownPath treats paths inside, beside and outside a working directory. Also tests the
 * order ListWarnings gives, including ties, and the tallies of CountWarnings.
 */
#include "analyzer/convert/listing.h"

#include <gtest/gtest.h>

#include "analyzer/convert/test_reports.h"

namespace quarlo::convert {
namespace {

using testing::Position;
using testing::Report;
using testing::Warning;

TEST(ShownPath, RelativeOnlyBelowTheWorkingDirectory) {
  struct Case {
    std::string_view file, workingDir, want;
  };
  // The cases show that a trailing slash on the working directory is not doubled and that an empty
  // working directory leaves paths unchanged. Any path not starting with '/' is returned as
  // written.
  const Case cases[] = {
      {"/w/a.go", "/w", "a.go"},
      {"/w/sub/a.go", "/w/", "sub/a.go"},
      {"/wx/a.go", "/w", "/wx/a.go"},  // a sibling with a longer name is not below
      {"/w", "/w", "."},
      {"/other/a.go", "/w", "/other/a.go"},
      {"rel/a.go", "/w", "rel/a.go"},
      {"|?|/a.go", "/w", "|?|/a.go"},
      {"/w/a.go", "", "/w/a.go"},
      {"/a.go", "/", "a.go"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownPath(c.file, c.workingDir), c.want) << c.file << " in " << c.workingDir;
  }
}

TEST(ListWarnings, SortsByFileLineAndColumnKeepingReportOrderForTies) {
  report::JsonReport r = Report({
      Warning("V8001", 1, "b10", {Position("/w/b.go", 10, 1)}),
      Warning("V8002", 2, "a9", {Position("/w/a.go", 9, 5)}),
      Warning("V8003", 3, "a9-first", {Position("/w/a.go", 9, 2)}),
      Warning("V8004", 1, "tie-1", {Position("/w/a.go", 20, 1)}),
      Warning("V8005", 1, "tie-2", {Position("/w/a.go", 20, 1)}),
      Warning("V8006", 1, "a100", {Position("/w/a.go", 100)}),
      Warning("V8007", 1, "none", {}),
  });
  std::vector<ListedWarning> listed = ListWarnings(r, "/w");
  std::vector<std::string> order;
  for (const ListedWarning& l : listed) order.push_back(l.warning->message);
  EXPECT_EQ(order,
            (std::vector<std::string>{"none", "a9-first", "a9", "tie-1", "tie-2", "a100", "b10"}));
  // listed[1] is "a9-first", whose path is shortened relative to "/w".
  EXPECT_EQ(listed[1].file, "a.go");
  EXPECT_EQ(listed[1].column, 2u);
}

TEST(CountWarnings, ByLevelClassAndRule) {
  // Each warning lands in a different class: levels 1, 2 and 3 in their own classes. The test
  // expects V081 to count as a fail record despite level 0, and level 7 to fall into kOtherLevel.
  report::JsonReport r = Report({
      Warning("V8001", 1, "m", {Position("a.go", 1)}),
      Warning("V8001", 2, "m", {Position("a.go", 2)}),
      Warning("V8002", 3, "m", {Position("a.go", 3)}),
      Warning("V081", 0, "m", {Position("a.go", 0)}),
      Warning("V8003", 7, "m", {Position("a.go", 4)}),
  });
  // An empty working directory leaves paths as given. Sorting does not change any count.
  Counts c = CountWarnings(ListWarnings(r, ""));
  EXPECT_EQ(c.total, 5u);
  EXPECT_EQ(c.byLevel[LevelClass::kLevel1], 1u);
  EXPECT_EQ(c.byLevel[LevelClass::kLevel2], 1u);
  EXPECT_EQ(c.byLevel[LevelClass::kLevel3], 1u);
  EXPECT_EQ(c.byLevel[LevelClass::kFailure], 1u);
  EXPECT_EQ(c.byLevel[LevelClass::kOtherLevel], 1u);
  EXPECT_EQ(c.byRule["V8001"], 2u);
  EXPECT_EQ(c.byRule["V081"], 1u);
}

}  // namespace
}  // namespace quarlo::convert
