/*
 * Pins the exact string shapes that the help formatter's column rendering relies on. These are the
 * leading blank of the first line, the "\n\t " joins and the closing "\n\t". Also checked: the cut
 * at "[", trimming, indentation that survives, and the width bound.
 */
#include "analyzer/analyzerCli/help_layout.h"

#include <gtest/gtest.h>

namespace quarlo::analyzerCli {
namespace {

TEST(GetLenOfFlagFirstColumnTest, MeasuresNamesWithoutTheRepetitionHint) {
  struct lengthCase {
    const char* text;
    int length;
  };
  // "  -R,--rules TEXT [ -R TEXT ]" is cut before "[" and trimmed to 15 characters. A text without
  // a tab is measured whole, and a leading "[" leaves nothing.
  const lengthCase cases[] = {
      {"-o,--output TEXT\tSpecifies the path.", 16},
      {"  -R,--rules TEXT [ -R TEXT ]\thelp", 15},
      {"--no-noise\t", 10},
      {"--no-noise", 10},
      {"\thelp only", 0},
      {"[hint]\thelp", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(getLenOfFlagFirstColumn(c.text), c.length) << c.text;
}

TEST(WrapFlagStrTest, WrapsAtTheWidthLeftBesideTheFirstColumn) {
  // 40 - 10 - 15 leaves 15 characters for each line.
  EXPECT_EQ(wrapFlagStr("--flag\tone two three four five six", 40, 10, 15),
            "--flag\t one two three\n\t four five six\n\t");
  // A word that fits exactly stays on the line.
  EXPECT_EQ(wrapFlagStr("-x\taaaaaa bbbbbbb", 40, 10, 15), "-x\t aaaaaa bbbbbbb\n\t");
  // " aaaaaa" is 7 characters; a blank and 8 b's bring it to 16, over the 15 available, so the b's
  // move to the next line.
  EXPECT_EQ(wrapFlagStr("-x\taaaaaa bbbbbbbb", 40, 10, 15), "-x\t aaaaaa\n\t bbbbbbbb\n\t");
}

TEST(WrapFlagStrTest, CutsTheFirstColumnAndTrimsTheHelp) {
  EXPECT_EQ(wrapFlagStr("  -R,--rules TEXT [ -R TEXT ]  \t  help text  \n", 80, 20, 15),
            "-R,--rules TEXT\t help text\n\t");
  // Without a tab the help is empty. The single empty source line still yields one line holding a
  // single blank.
  EXPECT_EQ(wrapFlagStr("--bare", 80, 20, 15), "--bare\t \n\t");
}

TEST(WrapFlagStrTest, KeepsTheIndentationOfEverySourceLine) {
  EXPECT_EQ(wrapFlagStr("-F\tFirst line:\n  - item one;\n    - nested", 80, 10, 15),
            "-F\t First line:\n\t   - item one;\n\t     - nested\n\t");
  // The empty middle line becomes one blank. "two" carries its own leading blank after the join's
  // blank, which gives two blanks.
  EXPECT_EQ(wrapFlagStr("-F\tone\n\ntwo", 80, 10, 15), "-F\t one\n\t  \n\t  two\n\t");
}

TEST(WrapFlagStrTest, LongWordsStandAlone) {
  EXPECT_EQ(wrapFlagStr("-x\tshort averyveryverylongword end", 30, 5, 15),
            "-x\t short\n\t averyveryverylongword\n\t end\n\t");
}

TEST(WrapFlagStrTest, NarrowTerminalPutsEveryWordOnItsOwnLine) {
  // The widths leave -5, 0 and -24 columns. Every word overflows, so an empty first line is pushed
  // before "one".
  for (int width : {20, 25, 1}) {
    EXPECT_EQ(wrapFlagStr("-x\tone two three", width, 10, 15), "-x\t\n\t one\n\t two\n\t three\n\t")
        << width;
  }
}

TEST(WrapFlagStrTest, LinesNeverExceedTheAvailableWidth) {
  std::string text =
      "Sets the duration after which the analysis of a single file will be stopped. A duration "
      "string is a sequence of decimal numbers and a unit suffix.";
  for (int terminal : {50, 80, 120, 200}) {
    std::string wrapped = wrapFlagStr("--timeout\t" + text, terminal, 25, 15);
    size_t start = wrapped.find('\t') + 1;
    std::string rejoined;
    while (start < wrapped.size()) {
      size_t end = wrapped.find("\n\t", start);
      std::string line = wrapped.substr(start, end - start);
      // The + 1 covers the join's blank in front of each continuation line, which is not counted
      // against the width.
      EXPECT_LE(static_cast<int>(line.size()), terminal - 25 - 15 + 1) << line;
      rejoined += line;
      start = end + 2;
    }
    // Joining the pieces gives back the text with one leading blank, because each join blank
    // replaces the space that separated the words.
    EXPECT_EQ(rejoined, " " + text) << terminal;
  }
}

}  // namespace
}  // namespace quarlo::analyzerCli
