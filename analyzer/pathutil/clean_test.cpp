/*
 * Table-driven tests for CleanPath and JoinPath, plus ReplaceAll and SplitAll from text.h. They
 * pin the edge cases: empty input, the root, repeated separators and ".." that climbs past the
 * start.
 */
#include "analyzer/pathutil/clean.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/pathutil/text.h"

namespace quarlo::pathutil {
namespace {

TEST(CleanPathTest, NormalisesLexically) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"", "."},
      {"/", "/"},
      {"a/b/", "a/b"},
      {"a//b///c", "a/b/c"},
      {"./a/./b/.", "a/b"},
      {"a/../b", "b"},
      {"a/b/../../..", ".."},
      {"../../a/../b", "../../b"},
      {"/../a/..", "/"},
      {"/home/u/../v/./w", "/home/v/w"},
  };
  // Streaming the input names the failing row.
  for (const auto& c : cases) EXPECT_EQ(CleanPath(c.in), c.want) << c.in;
}

TEST(JoinPathTest, JoinsAndCleans) {
  EXPECT_EQ(JoinPath("/proj", "cfg/s.json"), "/proj/cfg/s.json");
  // The trailing slash of the base and the ".." that cancels "proj" both vanish in the clean after
  // the join.
  EXPECT_EQ(JoinPath("/proj/", "../other//x"), "/other/x");
  EXPECT_EQ(JoinPath("", "a/./b"), "a/b");
  EXPECT_EQ(JoinPath("/proj", ""), "/proj");
  EXPECT_EQ(JoinPath("", ""), "");
}

TEST(ReplaceAllTest, ReplacesLeftToRightWithoutOverlap) {
  EXPECT_EQ(ReplaceAll("a//b", "//", "/"), "a/b");
  // Scanning resumes after each hit, so "///" gets one replacement plus a leftover slash, and
  // "////" gets two.
  EXPECT_EQ(ReplaceAll("///", "//", "/"), "//");
  EXPECT_EQ(ReplaceAll("////", "//", "/"), "//");
  // An empty pattern leaves the text as it is.
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(SplitAllTest, KeepsEmptyParts) {
  EXPECT_THAT(SplitAll("a=b", '='), ::testing::ElementsAre("a", "b"));
  EXPECT_THAT(SplitAll("=", '='), ::testing::ElementsAre("", ""));
  // Empty text still yields one empty part.
  EXPECT_THAT(SplitAll("", '='), ::testing::ElementsAre(""));
  EXPECT_THAT(SplitAll("a=b=c", '='), ::testing::ElementsAre("a", "b", "c"));
}

}  // namespace
}  // namespace quarlo::pathutil
