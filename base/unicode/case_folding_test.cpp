#include "base/unicode/case_folding.h"

#include <gtest/gtest.h>

#include <string>

namespace quarlo::base::unicode {
namespace {

TEST(SimpleFold, WalksTheOrbit) {
  const std::pair<char32_t, char32_t> cases[] = {
      {'A', 'a'},           {'a', 'A'},     {'K', 'k'},     {'k', 0x212A},  {0x212A, 'K'},
      {'s', 0x17F},         {0x17F, 'S'},   {0xB5, 0x39C},  {0xDF, 0x1E9E}, {0x1E9E, 0xDF},
      {0x1C4, 0x1C5},       {0x1C5, 0x1C6}, {0x1C6, 0x1C4}, {0x3A3, 0x3C2}, {0x3C2, 0x3C3},
      {0x3C3, 0x3A3},       {0x130, 0x130}, {0x131, 0x131}, {'1', '1'},     {0x10FFFF, 0x10FFFF},
      {0x110000, 0x110000},
  };
  for (const auto& [rune, want] : cases) {
    EXPECT_EQ(static_cast<uint32_t>(SimpleFold(rune)), static_cast<uint32_t>(want))
        << std::hex << "U+" << static_cast<uint32_t>(rune);
  }
}

TEST(EqualFold, SimpleFoldingOnly) {
  struct Case {
    std::string a;
    std::string b;
    bool want;
  };
  const Case cases[] = {
      {"Index", "index", true},
      {"ID", "id", true},
      {"", "", true},
      {"x", "", false},
      {"a", "ab", false},
      {"@", "`", false},  // ASCII neighbours of the letters differ by 32 as well
      {"[", "{", false},
      {"k", "\u212A", true},  // KELVIN SIGN
      {"K", "\u212A", true},
      {"s", "\u017F", true},      // LONG S
      {"\xC3\x9F", "ss", false},  // ß does not fold to two letters
      {"\xC3\x9F", "\u1E9E", true},
      {"\u03A3", "\u03C2", true},  // Σ, ς and σ form one orbit
      {"\u03C3", "\u03C2", true},
      {"\u01C4", "\u01C5", true},
      {"\u0130", "i", false},  // dotted capital I has no simple fold
      {"\u0131", "I", false},
      {"\xC3\x84PFEL", "\xC3\xA4pfel", true},
      {"\xFF", "\xFE", true},  // invalid bytes both read as U+FFFD
      {"\xFF", "\uFFFD", true},
      {"A\xC3", "a\xC3", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EqualFold(c.a, c.b), c.want) << c.a << " / " << c.b;
    EXPECT_EQ(EqualFold(c.b, c.a), c.want) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace quarlo::base::unicode
