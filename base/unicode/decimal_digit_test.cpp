/*
 * Checks IsDecimalDigit at both ends of digit ranges in several scripts and planes, and on the
 * code points just outside them, such as '/' and ':' around ASCII or U+65F and U+66A around the
 * Arabic-Indic digits.
 */
#include "base/unicode/decimal_digit.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarlo::base::unicode {
namespace {

TEST(IsDecimalDigit, RangeBoundaries) {
  struct Case {
    char32_t rune;
    bool want;
  };
  // U+B2 (superscript two) is a number but not category Nd, so it must be false here even though
  // IsNumber accepts it.
  const std::vector<Case> cases = {
      {'0', true},       {'9', true},     {'/', false},     {':', false},    {'a', false},
      {0xB2, false},     {0x65F, false},  {0x660, true},    {0x669, true},   {0x66A, false},
      {0xFF10, true},    {0xFF19, true},  {0xFF1A, false},  {0x104A0, true}, {0x1D7CD, false},
      {0x1D7CE, true},   {0x1D7FF, true}, {0x1D800, false}, {0x1FBF9, true}, {0x1FBFA, false},
      {0x10FFFF, false}, {0xFFFD, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDecimalDigit(c.rune), c.want) << std::hex << static_cast<uint32_t>(c.rune);
  }
}

}  // namespace
}  // namespace quarlo::base::unicode
