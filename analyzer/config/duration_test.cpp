/*
 * Table tests for ParseDuration. Accepted strings are checked against their nanosecond counts,
 * including both int64 extremes and both spellings of the micro unit. Rejected strings cover
 * missing units, spaces, empty pieces and each overflow check.
 */
#include "analyzer/config/duration.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarlo::config {
namespace {

using std::chrono::nanoseconds;

TEST(ParseDurationTest, AcceptsDurationStrings) {
  struct Case {
    std::string text;
    int64_t want;
  };
  // Nanoseconds per second, used to write the expectations as readable multiples.
  constexpr int64_t kSecond = 1000000000;
  const Case cases[] = {
      {"0", 0},
      {"-0", 0},
      {"10m", 600 * kSecond},
      {"1m30s", 90 * kSecond},
      {"90s", 90 * kSecond},
      {"1.5h", 5400 * kSecond},
      {".5s", kSecond / 2},
      {"5.s", 5 * kSecond},
      {"+2m", 120 * kSecond},
      {"-1m", -60 * kSecond},
      {"1h2m3s4ms5us6ns", 3723004005006},
      {"3\xc2\xb5s", 3000},  // micro sign
      {"3\xce\xbcs", 3000},  // Greek mu
      {"0s", 0},
      {"1.0000000000000000000001s", kSecond},  // fraction digits beyond 63 bits are dropped
      {"9223372036854775807ns", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808ns", std::numeric_limits<int64_t>::min()},
  };
  for (const auto& c : cases) {
    auto got = ParseDuration(c.text);
    // ASSERT ends the test on an empty result, so got is not dereferenced below.
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(got->count(), c.want) << c.text;
  }
}

TEST(ParseDurationTest, RejectsWhatIsNotADuration) {
  // The two-piece overflow cases exercise different checks. Two 2^63 pieces fail when they are
  // summed, while 5000000h fails already within its own piece.
  for (const std::string text :
       {"", "10", "+", "-", ".", "s", "1x", "1.5", "m1", "1 m", "1m 30s", "1..5s", " 1m", "1m ",
        "9223372036854775808ns", "2562048h", "99999999999999999999s",
        "9223372036854775808ns9223372036854775808ns", "5000000h5000000h"}) {
    EXPECT_FALSE(ParseDuration(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace quarlo::config
