/*
 * Checks the category predicates of categories.h on chosen code points. Each row of the first
 * table gives the expected answers of IsLetter, IsNumber, IsUpper and IsLower, and a second table
 * does the same for IsSpace. The rows sit at range edges in Latin-1 and other planes, on title
 * case, letter numbers and symbols, on a surrogate, and one past U+10FFFF.
 */
#include "base/unicode/categories.h"

#include <gtest/gtest.h>

namespace quarlo::base::unicode {
namespace {

TEST(Categories, FollowGoAtTableEdgesAndAcrossPlanes) {
  // The four flags are independent of each other, so a letter without case such as U+AA has letter
  // true and both upper and lower false.
  struct Case {
    char32_t rune;
    bool letter;
    bool number;
    bool upper;
    bool lower;
  };
  // U+D800 is a surrogate and 0x110000 is one past the last code point, so every predicate must
  // answer false for both.
  const Case cases[] = {
      {'a', true, false, false, true},        {'Z', true, false, true, false},
      {'_', false, false, false, false},      {'0', false, true, false, false},
      {0xAA, true, false, false, false},   // ª is a letter without case
      {0xB2, false, true, false, false},   // ² is a number, not a digit
      {0xB5, true, false, false, true},    // µ
      {0xBD, false, true, false, false},   // ½
      {0xD7, false, false, false, false},  // ×
      {0xDE, true, false, true, false},    // Þ
      {0xDF, true, false, false, true},    // ß
      {0xF7, false, false, false, false},  // ÷
      {0x100, true, false, true, false},      {0x101, true, false, false, true},
      {0x1C4, true, false, true, false},     // Ǆ
      {0x1C5, true, false, false, false},    // ǅ is title case
      {0x2160, false, true, false, false},   // Roman numeral one: a number, not upper case
      {0x24B6, false, false, false, false},  // circled A: a symbol
      {0x3007, false, true, false, false},    {0x3042, true, false, false, false},
      {0x0660, false, true, false, false},    {0xD800, false, false, false, false},
      {0xFFFD, false, false, false, false},   {0x10400, true, false, true, false},
      {0x10428, true, false, false, true},    {0x1D400, true, false, true, false},
      {0x1D44E, true, false, false, true},    {0x1E900, true, false, true, false},
      {0x1E922, true, false, false, true},    {0x1F600, false, false, false, false},
      {0x20000, true, false, false, false},   {0x2A6DF, true, false, false, false},
      {0x2A6E0, false, false, false, false},  {0x10FFFF, false, false, false, false},
      {0x110000, false, false, false, false},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE tags every failing expectation in this iteration with the code point in hex, so
    // one trace covers all four checks.
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << static_cast<uint32_t>(c.rune));
    EXPECT_EQ(IsLetter(c.rune), c.letter);
    EXPECT_EQ(IsNumber(c.rune), c.number);
    EXPECT_EQ(IsUpper(c.rune), c.upper);
    EXPECT_EQ(IsLower(c.rune), c.lower);
  }
}

TEST(Categories, IsSpaceIsWhiteSpaceAndNothingNear) {
  struct Case {
    char32_t rune;
    bool space;
  };
  // Each false row lies right beside a true one: U+84 and U+86 flank U+85, and U+1FFF precedes
  // U+2000. Format characters such as U+200E, U+2060 and U+FEFF are not White_Space.
  const Case cases[] = {
      {'\t', true},    {'\n', true},    {'\v', true},    {'\f', true},    {'\r', true},
      {' ', true},     {0x85, true},    {0xA0, true},    {0x1680, true},  {0x2000, true},
      {0x200A, true},  {0x2028, true},  {0x2029, true},  {0x202F, true},  {0x205F, true},
      {0x3000, true},  {0x08, false},   {0x0E, false},   {0x1F, false},   {'!', false},
      {0x84, false},   {0x86, false},   {0x9F, false},   {0xA1, false},   {0x1FFF, false},
      {0x200B, false},  // a zero width space is not white space
      {0x200E, false}, {0x202E, false}, {0x2060, false}, {0xFEFF, false}, {0x110000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSpace(c.rune), c.space) << std::hex << "U+" << static_cast<uint32_t>(c.rune);
  }
}

}  // namespace
}  // namespace quarlo::base::unicode
