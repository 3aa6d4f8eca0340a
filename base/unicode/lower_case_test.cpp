/*
 * Checks LowerCase on paths, on the ASCII punctuation just outside A-Z and a-z, on Latin, Cyrillic
 * and Greek capitals, and on caseless CJK text. The last two rows show that each bad byte becomes
 * the three-byte encoding of U+FFFD, including a lead byte cut short at the end, while valid
 * neighbours are still lowered.
 */
#include "base/unicode/lower_case.h"

#include <gtest/gtest.h>

namespace quarlo::base::unicode {
namespace {

TEST(LowerCase, MapsEveryScriptAndReplacesInvalidBytes) {
  struct Case {
    std::string in;
    std::string want;
  };
  const Case cases[] = {
      {"", ""},
      {"/home/u/Proj", "/home/u/proj"},
      {"ABC xyz 019 @[`{", "abc xyz 019 @[`{"},
      {"\xc3\x84pfel", "\xc3\xa4pfel"},                      // Äpfel
      {"\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x95\xd0\x9a\xd0\xa2",   // ПРОЕКТ
       "\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb5\xd0\xba\xd1\x82"},  // проект
      {"\xce\xa3\xce\x9f\xce\xa6\xce\x99\xce\x91",
       "\xcf\x83\xce\xbf\xcf\x86\xce\xb9\xce\xb1"},              // ΣΟΦΙΑ
      {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"},  // 日本 has no case
      {"A\xffZ", "a\xef\xbf\xbdz"},
      {"\xc3", "\xef\xbf\xbd"},
  };
  for (const Case& c : cases) EXPECT_EQ(LowerCase(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace quarlo::base::unicode
