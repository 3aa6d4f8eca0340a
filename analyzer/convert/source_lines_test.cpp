/*
 * Tests ReadSourceFile on real files in a temporary directory, and ShownLine on built strings.
 * Each refusal case checks both the reason text and that no lines remain, because a reason and
 * lines never come together.
 */
#include "analyzer/convert/source_lines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/testutil/temp_dir.h"

namespace quarlo::convert {
namespace {

TEST(ReadSourceFile, SplitsLinesWithoutTheirEnds) {
  testutil::TempDir dir;
  // Covers a CRLF ending, an empty line and a last line without a newline.
  SourceFile f = ReadSourceFile(dir.Write("a.go", "a\r\nb\n\nc").string());
  ASSERT_EQ(f.unavailable, "");
  EXPECT_EQ(f.lines, (std::vector<std::string_view>{"a", "b", "", "c"}));
}

TEST(ReadSourceFile, RefusesWhatIsNotASmallTextFile) {
  testutil::TempDir dir;
  std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string huge = dir.Write("huge.go", "").string();
  // truncate makes a file one byte over the limit without writing its contents, so the size check
  // refuses it before any read.
  ASSERT_EQ(::truncate(huge.c_str(), kMaxSourceBytes + 1), 0);
  struct Case {
    std::string path;
    std::string want;
  };
  const Case cases[] = {
      {fifo, "it is not a regular file"},  // and no wait for a writer
      {dir.path().string(), "it is a directory"},
      {huge, "the file is too large to show"},
      {dir.Write("nul.go", std::string("a\0b", 3)).string(), "the file is not text"},
      {(dir.path() / "none.go").string(),
       "open " + (dir.path() / "none.go").string() + ": no such file or directory"},
  };
  for (const Case& c : cases) {
    SourceFile f = ReadSourceFile(c.path);
    EXPECT_EQ(f.unavailable, c.want) << c.path;
    EXPECT_TRUE(f.lines.empty()) << c.path;
  }
}

TEST(ShownLine, CutsLongLinesOnACharacterBoundary) {
  EXPECT_EQ(ShownLine("short"), "short");
  std::string longLine(kMaxShownLineBytes - 1, 'x');
  longLine += "\u00e4\u00e4";  // the first two-byte character straddles the limit
  std::string cut = ShownLine(longLine);
  // The result is 399 x bytes and the ellipsis: the character that straddles the limit is dropped
  // whole, not split.
  EXPECT_EQ(cut, std::string(kMaxShownLineBytes - 1, 'x') + "\u2026");
}

}  // namespace
}  // namespace quarlo::convert
