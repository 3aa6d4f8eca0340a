/*
 * Pins GetHashCodeQuarlo to fixed values, because hashes already stored elsewhere must keep
 * matching, and checks how SplitLines cuts source and how HashLinesAround picks a line and its
 * neighbours. Each expected hash can be traced by hand through the fold: every kept byte is XORed
 * into the sum after a one-bit left rotation, so marks, blanks and tabs leave no trace while a
 * carriage return or a stray digit does.
 */
#include "analyzer/analysis/line_hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::analysis {
namespace {

struct HashCase {
  std::string name;
  std::string text;
  uint32_t want;
};

TEST(GetHashCodeQuarlo, KnownValues) {
  // Traced: 'a' (0x61) gives 0x61, 'b' gives (0x61<<1)^0x62 = 0xA0, 'c' gives (0xA0<<1)^0x63 =
  // 0x123. The non-ASCII cases keep only "ab" and so expect that middle 0xA0; the carriage return
  // adds (0x123<<1)^0x0D = 0x24B.
  const uint32_t abc = 0x123;
  const std::vector<HashCase> cases = {
      {"empty text", "", 0},
      {"abc", "abc", abc},
      {"blanks and tabs are skipped", "a b\tc", abc},
      {"trailing mark is removed", "abc //-V8001", abc},
      {"lower-case mark is removed", "abc//-v8001", abc},
      {"mark in the middle is removed", "a//-V5901bc", abc},
      {"only the four digits go with the mark", "x//-V12345", 0xC5},  // hash of "x5"
      {"three digits are not a mark", "x//-V123", 0x32D3},
      {"carriage return counts", "abc\r", 0x24B},
      {"rotation wraps the high bit",
       "\tif err := run(ctx, cfg); err != nil { return fmt.Errorf(\"run: %w\", err) }", 0x4FDA4433},
      // One code point of two bytes: its bytes are skipped and one byte at the end is
      // never looked at, so "aébc" hashes as "ab".
      {"two-byte character",
       "a\xC3\xA9"
       "bc",
       0xA0},
      // Three bytes: two bytes at the end are lost.
      {"three-byte character",
       "a\xE2\x82\xAC"
       "bcd",
       0xA0},
      {"invalid byte counts as one character",
       "a\xFF"
       "b",
       0xA0},
      {"only non-ASCII bytes", "\xC3\xA9\xC3\xA9", 0},
  };
  // The mark takes exactly four digits, so in "x//-V12345" the fifth digit stays: 'x' gives 0x78,
  // then (0x78<<1)^'5' (0x35) = 0xC5.
  for (const HashCase& c : cases) {
    EXPECT_EQ(GetHashCodeQuarlo(c.text), c.want) << c.name;
  }
}

TEST(GetHashCodeQuarlo, MarkDoesNotChangeTheHashOfARealLine) {
  const std::string line = "\tif a == a {";
  EXPECT_EQ(GetHashCodeQuarlo(line + " //-V8001"), GetHashCodeQuarlo(line));
  EXPECT_EQ(GetHashCodeQuarlo(line + " //-V8001 //-v8002"), GetHashCodeQuarlo(line));
  // A blank between the slashes and "-V" breaks the pattern, so every byte of that text except the
  // blank stays in the hash.
  EXPECT_NE(GetHashCodeQuarlo(line + " // -V8001"), GetHashCodeQuarlo(line));
}

TEST(SplitLines, PiecesKeepCarriageReturnsAndTheFinalEmptyLine) {
  struct Case {
    std::string source;
    std::vector<std::string_view> want;
  };
  const std::vector<Case> cases = {
      {"", {""}},
      {"a", {"a"}},
      {"a\n", {"a", ""}},
      {"a\r\nb", {"a\r", "b"}},
      {"\n\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    // PrintToString quotes the source, so a failing case shows its line ends and carriage returns
    // escaped.
    EXPECT_EQ(SplitLines(c.source), c.want) << testing::PrintToString(c.source);
  }
}

TEST(HashLinesAround, NeighboursAtTheEdgesHashAsEmpty) {
  const std::string source = "one\ntwo\nthree";
  const std::vector<std::string_view> lines = SplitLines(source);
  const uint32_t one = GetHashCodeQuarlo("one");
  const uint32_t two = GetHashCodeQuarlo("two");
  const uint32_t three = GetHashCodeQuarlo("three");
  struct Case {
    uint64_t line;
    LineHashes want;
  };
  // The empty text hashes as 0, because the fold starts from 0 and has no byte to take, so a
  // missing neighbour shows up as 0.
  const std::vector<Case> cases = {
      {1, {0, one, two}},
      {2, {one, two, three}},
      {3, {two, three, 0}},
  };
  for (const Case& c : cases) {
    std::optional<LineHashes> got = HashLinesAround(lines, c.line);
    ASSERT_TRUE(got.has_value()) << c.line;
    EXPECT_EQ(got->Prev, c.want.Prev) << c.line;
    EXPECT_EQ(got->Cur, c.want.Cur) << c.line;
    EXPECT_EQ(got->Next, c.want.Next) << c.line;
  }
}

TEST(HashLinesAround, FileEndingInALineEndHasAnEmptyLastLine) {
  const std::vector<std::string_view> lines = SplitLines("one\ntwo\n");
  ASSERT_EQ(lines.size(), 3u);
  std::optional<LineHashes> last = HashLinesAround(lines, 2);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->Next, 0u);
  std::optional<LineHashes> empty = HashLinesAround(lines, 3);
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->Prev, GetHashCodeQuarlo("two"));
  EXPECT_EQ(empty->Cur, 0u);
  EXPECT_EQ(empty->Next, 0u);
}

// Lines count from 1, so 0 lies before the file and 3 lies past its two lines.
TEST(HashLinesAround, LinesOutsideTheFileAreRejected) {
  const std::vector<std::string_view> lines = SplitLines("one\ntwo");
  EXPECT_FALSE(HashLinesAround(lines, 0).has_value());
  EXPECT_FALSE(HashLinesAround(lines, 3).has_value());
}

}  // namespace
}  // namespace quarlo::analysis
