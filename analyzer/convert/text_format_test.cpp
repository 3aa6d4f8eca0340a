/*
 * Checks RenderText output as whole strings, so order, spacing and the counts line are all fixed.
 * Reports come from the shared builders with /w as the working directory, which makes paths below
 * it relative and leaves others as given.
 */
#include "analyzer/convert/text_format.h"

#include <gtest/gtest.h>

#include "analyzer/convert/test_reports.h"

namespace quarlo::convert {
namespace {

using testing::Position;
using testing::Report;
using testing::Warning;

TEST(RenderText, OneLinePerWarningWithFurtherPositionsAndCounts) {
  report::JsonReport r = Report({
      Warning("V8005", 2, "branches are identical",
              {Position("/w/b.go", 7, 3), Position("/w/b.go", 9, 3), Position("/x/c.go", 1)}),
      Warning("V8001", 1, "a == a", {Position("/w/a.go", 4, 5)}),
      Warning("V081", 0, "Unable to start the analysis on this file.", {Position("/w/z.go", 0)}),
      Warning("V8022", 3, "unused", {Position("rel.go", 2)}),
  });
  EXPECT_EQ(RenderText(r, "/w"),
            "a.go:4:5: V8001 a == a\n"
            "b.go:7:3: V8005 branches are identical\n"
            "    b.go:9:3\n"
            "    /x/c.go:1\n"
            "rel.go:2: V8022 unused\n"
            "z.go: V081 Unable to start the analysis on this file.\n"
            "4 warnings (level 1: 1, level 2: 1, level 3: 1, failed files: 1)\n");
}

TEST(RenderText, EscapesControlCharactersAndCountsOtherLevels) {
  report::JsonReport r = Report({
      Warning("V8001", 9, "line\nbreak \x1b[31mred", {Position("/w/a\tb.go", 1, 1)}),
      Warning("V8002", 1, "no position", {}),
  });
  // The warning without a position sorts before every file. Tab, newline and escape bytes come out
  // as \t, \n and \x1b, so each warning stays on one line, and level 9 is counted under other
  // levels.
  EXPECT_EQ(RenderText(r, "/w"),
            "V8002 no position\n"
            "a\\tb.go:1:1: V8001 line\\nbreak \\x1b[31mred\n"
            "2 warnings (level 1: 1, level 2: 0, level 3: 0, failed files: 0, other levels: 1)\n");
}

TEST(RenderText, EmptyReportStatesZero) {
  EXPECT_EQ(RenderText(Report({}), "/w"),
            "0 warnings (level 1: 0, level 2: 0, level 3: 0, failed files: 0)\n");
  // A report built without the helper, with only its version set, still prints zero counts, even
  // with an empty working directory.
  report::JsonReport absent;
  absent.version = 3;
  EXPECT_EQ(RenderText(absent, ""),
            "0 warnings (level 1: 0, level 2: 0, level 3: 0, failed files: 0)\n");
}

TEST(RenderText, SaysThatAnInterruptedRunIsIncomplete) {
  report::JsonReport r = Report({Warning("V8001", 2, "m", {Position("/w/a.go", 1)})});
  r.interrupted = true;
  // The note sits between the warnings and the counts, and a single warning takes the singular
  // "warning".
  EXPECT_EQ(RenderText(r, "/w"),
            "a.go:1: V8001 m\n"
            "The analysis was interrupted: files that it did not reach have no warnings here.\n"
            "1 warning (level 1: 0, level 2: 1, level 3: 0, failed files: 0)\n");
}

}  // namespace
}  // namespace quarlo::convert
