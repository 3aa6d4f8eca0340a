/*
 * Tests the UTF-8 routines. DecodeRune and RuneCount are run over valid, overlong, surrogate,
 * truncated and out-of-range input, DecodeRune is run at offsets inside a string, and
 * ReplaceInvalid and AppendRune are checked too. The rows pin the rule that an invalid sequence
 * costs one byte and yields one U+FFFD, so every count follows from how many bytes fail to start a
 * valid encoding.
 */
#include "base/utf8/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::base::utf8 {
namespace {

// Each case gives the first code point of text with its size, and the number
// of code points in the whole text.
TEST(Utf8, DecodeRuneAndRuneCount) {
  // count follows the one-byte rule. For "\xE0\x80\x80" it is 3: E0 rejects 80 as its second byte,
  // and each 80 then stands alone as a stray continuation byte.
  struct Case {
    std::string name;
    std::string text;
    char32_t rune;
    size_t size;
    size_t count;
  };
  const std::vector<Case> cases = {
      {"empty", "", kRuneError, 0, 0},
      {"ASCII", "a", 'a', 1, 1},
      {"ASCII text", "abc", 'a', 1, 3},
      {"two bytes", "\xC3\xA9", 0xE9, 2, 1},
      {"three bytes", "\xE2\x82\xAC", 0x20AC, 3, 1},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4, 1},
      {"mixed sizes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 'a', 1, 4},
      {"two CJK characters", "\xe4\xb8\x96\xe7\x95\x8c", 0x4E16, 3, 2},
      {"smallest three-byte form", "\xE0\xA0\x80", 0x800, 3, 1},
      {"last before the surrogates", "\xED\x9F\xBF", 0xD7FF, 3, 1},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, 1},
      {"encoded U+FFFD is valid", "\xEF\xBF\xBD", kRuneError, 3, 1},
      {"lone continuation byte", "\x80", kRuneError, 1, 1},
      {"escape marks", "\xff\xff", kRuneError, 1, 2},
      {"invalid byte between letters",
       "a\xFF"
       "b",
       'a', 1, 3},
      {"overlong two bytes", "\xC0\x80", kRuneError, 1, 2},
      {"overlong two bytes with C1", "\xC1\xBF", kRuneError, 1, 2},
      {"overlong three bytes", "\xE0\x80\x80", kRuneError, 1, 3},
      {"overlong four bytes", "\xF0\x80\x80\x80", kRuneError, 1, 4},
      {"surrogate", "\xED\xA0\x80", kRuneError, 1, 3},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kRuneError, 1, 4},
      {"truncated", "\xE2\x82", kRuneError, 1, 2},
      {"truncated CJK character", "\xe4\xb8", kRuneError, 1, 2},
      {"truncated four bytes", "\xF0\x9F\x98", kRuneError, 1, 3},
      {"bad continuation", "\xE2\x28\xA1", kRuneError, 1, 3},
      {"lead byte F5", "\xF5\x80\x80\x80", kRuneError, 1, 4},
  };
  for (const Case& c : cases) {
    // Only the first code point is decoded, and the rest of text is covered through count.
    DecodedRune got = DecodeRune(c.text, 0);
    EXPECT_EQ(got.rune, c.rune) << c.name;
    EXPECT_EQ(got.size, c.size) << c.name;
    EXPECT_EQ(RuneCount(c.text), c.count) << c.name;
  }
}

TEST(Utf8, DecodeRuneReadsAtTheOffset) {
  // 'a' is at offset 0, the euro sign takes 1 to 3, 0xFF is at 4, and the size is 5. Offset 2
  // lands on a continuation byte and gives kRuneError of size 1, while offset 5, the end, gives
  // size 0.
  const std::string text = "a\xE2\x82\xAC\xFF";
  struct Case {
    size_t at;
    char32_t rune;
    size_t size;
  };
  const Case cases[] = {
      {0, 'a', 1}, {1, 0x20AC, 3}, {2, kRuneError, 1}, {4, kRuneError, 1}, {5, kRuneError, 0},
  };
  for (const Case& c : cases) {
    DecodedRune got = DecodeRune(text, c.at);
    EXPECT_EQ(got.rune, c.rune) << c.at;
    EXPECT_EQ(got.size, c.size) << c.at;
  }
}

TEST(Utf8, ReplaceInvalidReplacesEachBadByteOnce) {
  struct Case {
    std::string in, want;
  };
  // A surrogate encoding gives three U+FFFD, not one: ED allows only 80-9F as its second byte, so
  // ED fails alone and A0 and 80 each fail as stray continuation bytes. An encoded U+FFFD is valid
  // and is copied as it is.
  for (const Case& c :
       {Case{"", ""}, Case{"plain", "plain"}, Case{"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
        Case{"a\xff", "a\ufffd"}, Case{"\xff\xfe", "\ufffd\ufffd"},
        Case{"\xed\xa0\x80", "\ufffd\ufffd\ufffd"},  // a surrogate
        Case{"\xe2\x82", "\ufffd\ufffd"},            // cut short
        Case{"\xef\xbf\xbd", "\ufffd"}}) {
    EXPECT_EQ(ReplaceInvalid(c.in), c.want) << c.in;
  }
}

TEST(Utf8, AppendRuneEncodesAndReplacesNonScalars) {
  struct Case {
    char32_t rune;
    std::string want;
  };
  // Rows sit at the last value of each encoding length and the first of the next (7F/80, 7FF/800,
  // FFFF/10000), where AppendRune changes branch.
  const Case cases[] = {
      {'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    // The leading x checks that AppendRune appends rather than overwrites, and lets DecodeRune at
    // offset 1 read the new bytes back.
    std::string out = "x";
    AppendRune(out, c.rune);
    EXPECT_EQ(out, "x" + c.want) << std::hex << static_cast<uint32_t>(c.rune);
    // Reading back the expected size shows the output is one complete valid sequence. For replaced
    // non-scalars that is U+FFFD of size 3, not the invalid size 1.
    DecodedRune back = DecodeRune(out, 1);
    EXPECT_EQ(back.size, c.want.size()) << std::hex << static_cast<uint32_t>(c.rune);
  }
}

}  // namespace
}  // namespace quarlo::base::utf8
