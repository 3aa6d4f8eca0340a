/*
 * Tests the helpers behind suppression keys. A table of messages with their expected corrected
 * forms exercises correctWarningMessage. Separate tests cover the six-field sort order, the
 * byte-by-byte comparison of names, and the exact set of excluded codes.
 */
#include "analyzer/suppression/suppressed_warning.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quarlo::suppression {
namespace {

struct CorrectionCase {
  std::string name;
  std::string message;
  std::string want;
};

class Correction : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(Correction, Message) {
  EXPECT_EQ(correctWarningMessage(GetParam().message), GetParam().want);
}

// "a  b" keeps one blank because the second one repeats the blank before it. "a \tb" keeps both,
// because the tab differs from the blank. In "\t b" the tab is dropped as the first character, the
// blank survives because it follows a different character, and trimming then removes it, leaving
// "b".
INSTANTIATE_TEST_SUITE_P(
    Messages, Correction,
    ::testing::Values(CorrectionCase{"DigitsBecomeUnderscores", "line 10 of 2", "line __ of _"},
                      CorrectionCase{"DigitsOfOtherScripts", "\u0663 and \u096b", "_ and _"},
                      CorrectionCase{"NumberAndLaterDoubleBlank", "line 10 and  more",
                                     "line __ and more"},
                      CorrectionCase{"TwoLeadingBlanksBothGo", "  a b", "a b"},
                      CorrectionCase{"BlankThenTabKeepsBoth", "a \tb", "a \tb"},
                      CorrectionCase{"TwoBlanksKeepOne", "a  b", "a b"},
                      CorrectionCase{"ThreeBlanksKeepOne", "a   b", "a b"},
                      CorrectionCase{"TabsAlike", "a\t\tb", "a\tb"},
                      CorrectionCase{"TrailingWhiteSpaceTrimmed", "a b \t", "a b"},
                      CorrectionCase{"TrimmedUnicodeSpace", "a\u00a0", "a"},
                      CorrectionCase{"LeadingTabThenBlank", "\t b", "b"},
                      CorrectionCase{"OtherTextKept", "'x' == 'x' <&>", "'x' == 'x' <&>"},
                      CorrectionCase{"InvalidUtf8ReadsAsReplacement", "a\xff", "a\ufffd"},
                      CorrectionCase{"Empty", "", ""},
                      CorrectionCase{"OnlyWhiteSpace", " \t ", ""}),
    [](const auto& info) { return info.param.name; });

// "B.go" comes first because 'B' is byte 0x42 and 'a' is 0x61. Among the a.go V8001 entries,
// CodeCurrent -1 comes before 5, message "l" before "m", and CodePrev -3 is compared before
// CodeNext -2.
TEST(SuppressedWarning, SortsByFileCodeCurrentMessagePrevNext) {
  std::vector<SuppressedWarning> entries = {
      {5, 0, 0, "V8001", "b.go", "m"},  {5, 0, 0, "V8001", "a.go", "m"},
      {5, 0, 0, "V7000", "a.go", "m"},  {-1, 0, 0, "V8001", "a.go", "m"},
      {5, 0, 0, "V8001", "a.go", "l"},  {5, 0, -3, "V8001", "a.go", "m"},
      {5, -2, 0, "V8001", "a.go", "m"}, {5, 0, 0, "V8001", "B.go", "m"},
  };
  sortSupressedWarnings(entries);
  std::vector<SuppressedWarning> want = {
      {5, 0, 0, "V8001", "B.go", "m"},  {5, 0, 0, "V7000", "a.go", "m"},
      {-1, 0, 0, "V8001", "a.go", "m"}, {5, 0, 0, "V8001", "a.go", "l"},
      {5, 0, -3, "V8001", "a.go", "m"}, {5, -2, 0, "V8001", "a.go", "m"},
      {5, 0, 0, "V8001", "a.go", "m"},  {5, 0, 0, "V8001", "b.go", "m"},
  };
  EXPECT_EQ(entries, want);
}

TEST(SuppressedWarning, NamesCompareByteByByte) {
  SuppressedWarning ascii{0, 0, 0, "V8001", "z.go", "m"};
  // "é" is the bytes 0xC3 0xA9 in UTF-8, both above the 0x7A of 'z', so it sorts after "z".
  SuppressedWarning high{0, 0, 0, "V8001", "\u00e9.go", "m"};
  EXPECT_TRUE(ascii < high);
  EXPECT_FALSE(high < ascii);
}

TEST(SuppressedWarning, ExcludedCodes) {
  for (const char* code : {"V001", "V003", "V004", "V006", "V008", "V009"}) {
    EXPECT_TRUE(isExcludedCode(code)) << code;
  }
  // The match is exact and case-sensitive, so "v001" and "V0010" are not excluded, and neither is
  // the empty code.
  for (const char* code : {"V002", "V005", "V081", "V8001", "", "v001", "V0010"}) {
    EXPECT_FALSE(isExcludedCode(code)) << code;
  }
}

}  // namespace
}  // namespace quarlo::suppression
