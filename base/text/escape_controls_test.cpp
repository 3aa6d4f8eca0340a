/*
 * Checks EscapeControls against pairs of input and expected output, with keep given per case.
 */
#include "base/text/escape_controls.h"

#include <gtest/gtest.h>

namespace quarlo::base::text {
namespace {

TEST(EscapeControls, MakesEveryControlAndInvalidByteVisible) {
  struct Case {
    std::string in;
    std::string keep;
    std::string want;
  };
  // The cases cover letter and hex escapes, keep, C1 controls, valid non-ASCII text left as it is,
  // and invalid, truncated and surrogate sequences escaped byte by byte.
  const Case cases[] = {
      {"", "", ""},
      {"plain text, 100% \\ \"quoted\"", "", "plain text, 100% \\ \"quoted\""},
      {"a\tb\nc\rd", "", "a\\tb\\nc\\rd"},
      {"a\tb\nc\rd", "\n\t", "a\tb\nc\\rd"},
      {"\a\b\v\f", "", "\\a\\b\\v\\f"},
      {std::string("nul\0end", 7), "", "nul\\x00end"},
      {"\x1b[31mred\x1b[0m", "", "\\x1b[31mred\\x1b[0m"},
      {"del\x7f", "", "del\\x7f"},
      {"c1 \xc2\x85 \xc2\x9b", "", "c1 \\u0085 \\u009b"},  // NEL and CSI
      {"\xc2\xa0 \xc3\xa4 \xe6\x97\xa5", "", "\xc2\xa0 \xc3\xa4 \xe6\x97\xa5"},
      {"bad \xff\xfe end", "", "bad \\xff\\xfe end"},
      {"cut \xe6\x97", "", "cut \\xe6\\x97"},
      {"\xed\xa0\x80", "", "\\xed\\xa0\\x80"},  // a surrogate is not valid UTF-8
      {"\xef\xbf\xbd", "", "\xef\xbf\xbd"},     // U+FFFD itself is valid
  };
  // Printing the input on failure tells which case broke.
  for (const Case& c : cases) EXPECT_EQ(EscapeControls(c.in, c.keep), c.want) << c.in;
}

}  // namespace
}  // namespace quarlo::base::text
