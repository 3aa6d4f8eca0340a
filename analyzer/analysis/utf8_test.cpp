/*
 * Table-driven checks of the UTF-8 helpers. DecodeRune is checked on well-formed sequences of each
 * length and on each kind of malformed input, RuneCount on mixed and invalid text, and
 * IsDecimalDigit on either side of several digit-range boundaries.
 */
#include "analyzer/analysis/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::analysis {
namespace {

TEST(DecodeRune, ValidAndInvalidSequences) {
  struct Case {
    std::string name;
    std::string text;
    char32_t rune;
    size_t size;
  };
  // Every malformed case must give kRuneError with size 1, so that the caller resumes at the next
  // byte. Overlong forms, surrogates and values above U+10FFFF are caught by the second-byte
  // range, and "\xE2\x28\xA1" fails because 0x28 is outside 0x80..0xBF.
  const std::vector<Case> cases = {
      {"ASCII", "a", 'a', 1},
      {"two bytes", "\xC3\xA9", 0xE9, 2},
      {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"lone continuation byte", "\x80", kRuneError, 1},
      {"overlong two bytes", "\xC0\x80", kRuneError, 1},
      {"overlong three bytes", "\xE0\x80\x80", kRuneError, 1},
      {"surrogate", "\xED\xA0\x80", kRuneError, 1},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kRuneError, 1},
      {"truncated", "\xE2\x82", kRuneError, 1},
      {"bad continuation", "\xE2\x28\xA1", kRuneError, 1},
      {"lead byte F5", "\xF5\x80\x80\x80", kRuneError, 1},
  };
  for (const Case& c : cases) {
    DecodedRune got = DecodeRune(c.text, 0);
    EXPECT_EQ(got.rune, c.rune) << c.name;
    EXPECT_EQ(got.size, c.size) << c.name;
  }
}

TEST(RuneCount, CountsInvalidBytesOneByOne) {
  EXPECT_EQ(RuneCount(""), 0u);
  // The four characters here are one each of the 1-, 2-, 3- and 4-byte lengths, 10 bytes in all.
  EXPECT_EQ(RuneCount("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
  // A truncated three-byte sequence counts each of its two bytes as one code point.
  EXPECT_EQ(RuneCount("\xE2\x82"), 2u);
  EXPECT_EQ(RuneCount("a\xFF"
                      "b"),
            3u);
}

TEST(IsDecimalDigit, RangeBoundaries) {
  struct Case {
    char32_t rune;
    bool want;
  };
  // Most pairs sit one code point inside and one outside a range, such as 0x65F and 0x660, or
  // 0x1D7FF and 0x1D800. kRuneError itself is not a digit.
  const std::vector<Case> cases = {
      {'0', true},       {'9', true},         {'/', false},     {':', false},    {'a', false},
      {0xB2, false},     {0x65F, false},      {0x660, true},    {0x669, true},   {0x66A, false},
      {0xFF10, true},    {0xFF19, true},      {0xFF1A, false},  {0x104A0, true}, {0x1D7CD, false},
      {0x1D7CE, true},   {0x1D7FF, true},     {0x1D800, false}, {0x1FBF9, true}, {0x1FBFA, false},
      {0x10FFFF, false}, {kRuneError, false},
  };
  for (const Case& c : cases) {
    // The rune is printed in hex so that a failure names the code point.
    EXPECT_EQ(IsDecimalDigit(c.rune), c.want) << std::hex << static_cast<uint32_t>(c.rune);
  }
}

}  // namespace
}  // namespace quarlo::analysis
