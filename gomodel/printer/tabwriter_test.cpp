/*
 * Checks the TabWriter by passing text through it into a Trimmer and comparing the final strings.
 * Each case is checked on its own, and one input is also split into two Write calls at every byte
 * offset.
 */
#include "gomodel/printer/tabwriter.h"

#include <gtest/gtest.h>

#include <string>

#include "gomodel/printer/trimmer.h"

namespace quarlo::gomodel::printer {
namespace {

std::string Align(std::string_view text) {
  std::string out;
  Trimmer trimmer(&out);
  TabWriter writer(&trimmer);
  writer.Write(text);
  writer.Flush();
  return out;
}

struct AlignCase {
  const char* name;
  std::string in;
  std::string want;
};

TEST(TabWriterTest, AlignsLikeTheGoFormatter) {
  // In the escaped case the 0xFF bytes are kEscape marks. "a\tb" is one cell of 3 runes, so the
  // column is 4 wide and "d" gets 3 blanks.
  const AlignCase cases[] = {
      {"column", "a\vb\nccc\vd\n", "a   b\nccc d\n"},
      {"indentKeptAsTabs", "\tx\v1\n\tyy\v2\n", "\tx  1\n\tyy 2\n"},
      {"escapedTextIsOneRun",
       "\xff"
       "a\tb\xff\vc\n\xff"
       "d\xff\ve\n",
       "a\tb c\nd   e\n"},
      {"formFeedEndsBlock", "a\vb\fccc\vd\n", "a b\nccc d\n"},
      {"lineWithoutCellEndsBlock", "a\vb\nx\nccc\vd\n", "a b\nx\nccc d\n"},
      {"trailingPaddingTrimmed", "a\v\nbb\v\n", "a\nbb\n"},
      {"emptyColumnsDiscarded", "\v\vx\n\v\vy\n", "x\ny\n"},
      {"widthCountsRunes", "\xc3\xa9\vb\nab\vc\n", "\xc3\xa9  b\nab c\n"},
      {"nestedColumns", "a\vb\vc\naa\vbb\vc\nx\vy\n", "a  b  c\naa bb c\nx  y\n"},
      {"trailingBlanksAtEnd", "x \t", "x"},
      {"blanksInsideEscapeKept",
       "\xff"
       "a  \xff\n",
       "a  \n"},
  };
  for (const AlignCase& c : cases) {
    EXPECT_EQ(Align(c.in), c.want) << c.name;
  }
}

TEST(TabWriterTest, WritesSplitAnywhereGiveTheSameResult) {
  const std::string text = "\tkey\v\xff\"v\tw\"\xff\n\tlonger\v1\f\tz\v2\n";
  const std::string whole = Align(text);
  // Cuts fall inside the escape, before the form feed and between a tab and its text. The lazy
  // width count and the open-escape state must survive each of these cuts.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    std::string out;
    Trimmer trimmer(&out);
    TabWriter writer(&trimmer);
    writer.Write(std::string_view(text).substr(0, cut));
    writer.Write(std::string_view(text).substr(cut));
    writer.Flush();
    EXPECT_EQ(out, whole) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace quarlo::gomodel::printer
