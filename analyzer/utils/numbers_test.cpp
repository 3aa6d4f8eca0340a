/*
 * Table-driven checks of the number helpers and of IsTestFile. They cover ordinal suffixes
 * including the teens, the range check that fails the calling rule, powers of two up to the sign
 * bit, and the _test.go name suffix.
 */
#include "analyzer/utils/numbers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "analyzer/analysis/rule.h"
#include "analyzer/utils/test_file.h"

namespace quarlo::utils {
namespace {

TEST(NumToOrdinal, SuffixesFollowTheLastDigitExceptTheTeens) {
  const std::pair<int, const char*> cases[] = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {10, "10th"},
      {11, "11th"}, {12, "12th"}, {13, "13th"}, {14, "14th"}, {21, "21st"},
      {22, "22nd"}, {23, "23rd"}, {31, "31st"}, {92, "92nd"}, {99, "99th"},
  };
  // 11, 12 and 13 take th although their last digits are 1, 2 and 3.
  for (const auto& [n, want] : cases) EXPECT_EQ(NumToOrdinal(n), want) << n;
}

TEST(NumToOrdinal, NumbersOutsideTheRangeFailTheRule) {
  for (int n : {0, 100, -1, 111, INT_MIN}) {
    try {
      NumToOrdinal(n);
      // Reaching this line means no RuleFailure was thrown. ADD_FAILURE records that and lets the
      // loop go on to the other numbers.
      ADD_FAILURE() << n << " gave no failure";
    } catch (const analysis::RuleFailure& failure) {
      EXPECT_STREQ(failure.what(), "NumToOrdinal поддерживает только числа в диапазоне [1;100).")
          << n;
    }
  }
}

TEST(IsPowOfTwo, OnlyTwoAndItsPowers) {
  // LLONG_MIN halves through negative powers of two down to -2, then to -1, which is odd, so it
  // gives false. 1LL << 62 is the largest positive power of two a long long holds.
  const std::pair<long long, bool> cases[] = {
      {2, true},   {4, true},  {8, true},          {1024, true}, {1LL << 62, true},
      {1, false},  {0, false}, {6, false},         {12, false},  {-4, false},
      {-2, false}, {3, false}, {LLONG_MIN, false},
  };
  for (const auto& [num, want] : cases) EXPECT_EQ(IsPowOfTwo(num), want) << num;
}

TEST(IsTestFile, ByTheNameSuffix) {
  EXPECT_TRUE(IsTestFile("/src/a/x_test.go"));
  EXPECT_TRUE(IsTestFile("_test.go"));
  EXPECT_FALSE(IsTestFile("/src/a/x.go"));
  EXPECT_FALSE(IsTestFile("/src/a/x_test.go.orig"));
  // The name must end exactly in _test.go. A later suffix or a missing underscore before test
  // disqualifies it.
  EXPECT_FALSE(IsTestFile("/src/a/xtest.go"));
}

}  // namespace
}  // namespace quarlo::utils
