/*
 * Checks ToUpper and ToLower of each listed code point against the expected results.
 */
#include "base/unicode/case_mapping.h"

#include <gtest/gtest.h>

namespace quarlo::base::unicode {
namespace {

TEST(CaseMapping, FollowsGo) {
  struct Case {
    char32_t rune;
    char32_t upper;
    char32_t lower;
  };
  // The cases take in ASCII, code points without case, one-way mappings such as U+017F to 'S',
  // alternating pairs such as U+0100 and U+0101, the three forms U+01C4 to U+01C6, and code points
  // outside the Basic Multilingual Plane.
  const Case cases[] = {
      {'a', 'A', 'a'},
      {'Z', 'Z', 'z'},
      {'_', '_', '_'},
      {0xB5, 0x39C, 0xB5},  // µ upper-cases to Greek Μ
      {0xDF, 0xDF, 0xDF},   // ß has no simple upper case
      {0xFF, 0x178, 0xFF},
      {0x100, 0x100, 0x101},
      {0x101, 0x100, 0x101},
      {0x130, 0x130, 'i'},
      {0x131, 'I', 0x131},
      {0x17F, 'S', 0x17F},
      {0x1C4, 0x1C4, 0x1C6},
      {0x1C5, 0x1C4, 0x1C6},
      {0x1C6, 0x1C4, 0x1C6},
      {0x212A, 0x212A, 'k'},
      {0x2160, 0x2160, 0x2170},
      {0x24D0, 0x24B6, 0x24D0},
      {0x0345, 0x399, 0x345},
      {0x13A0, 0x13A0, 0xAB70},
      {0xAB70, 0x13A0, 0xAB70},
      {0x1E9E, 0x1E9E, 0xDF},
      {0x1F88, 0x1F88, 0x1F80},
      {0x10428, 0x10400, 0x10428},
      {0x1E922, 0x1E900, 0x1E922},
      {0x3042, 0x3042, 0x3042},
      {0x10FFFF, 0x10FFFF, 0x10FFFF},
  };
  for (const Case& c : cases) {
    // The trace names the code point in hex, so that each failure shows which case it came from.
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << static_cast<uint32_t>(c.rune));
    EXPECT_EQ(static_cast<uint32_t>(ToUpper(c.rune)), static_cast<uint32_t>(c.upper));
    EXPECT_EQ(static_cast<uint32_t>(ToLower(c.rune)), static_cast<uint32_t>(c.lower));
  }
}

}  // namespace
}  // namespace quarlo::base::unicode
