/*
 * Table tests for the two scalar validators. Each row starts the output at 12345 so that a failure
 * can also show the output was left untouched.
 */
#include "analyzer/analyzerCli/scalar_flags.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quarlo::analyzerCli {
namespace {

using std::chrono::nanoseconds;

// One accepted duration text and the signed nanosecond count it must produce.
struct durationCase {
  const char* text;
  int64_t nanos;
};

TEST(ValidateTimeoutFlagTest, AcceptsGoDurationSyntax) {
  // The table accepts a sign on any value, a bare "0" without a unit, fractions with digits on
  // only one side of the point, both micro-sign encodings for microseconds, and the exact int64
  // bounds in nanoseconds.
  const durationCase cases[] = {
      {"0", 0},
      {"-0", 0},
      {"+0", 0},
      {"0s", 0},
      {"90s", 90'000'000'000},
      {"1m30s", 90'000'000'000},
      {"1.5h", 5'400'000'000'000},
      {"10m", 600'000'000'000},
      {"-2m", -120'000'000'000},
      {"+5s", 5'000'000'000},
      {".5s", 500'000'000},
      {"5.s", 5'000'000'000},
      {"1h2m3s4ms5us6ns", 3'723'004'005'006},
      {"3\xC2\xB5s", 3000},  // micro sign
      {"3\xCE\xBCs", 3000},  // Greek mu
      {"1.000000001s", 1'000'000'001},
      {"9223372036854775807ns", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808ns", std::numeric_limits<int64_t>::min()},
  };
  for (const auto& c : cases) {
    nanoseconds timeout{12345};
    auto err = ValidateTimeoutFlag(c.text, timeout);
    ASSERT_EQ(err, nullptr) << c.text;
    EXPECT_EQ(timeout.count(), c.nanos) << c.text;
  }
}

TEST(ValidateTimeoutFlagTest, RejectsTextsThatAreNoDuration) {
  // A bare number other than "0" needs a unit, and white space anywhere is refused. "3000000h" is
  // 3e6 * 3.6e12 = 1.08e19 ns, which is beyond the int64 maximum of about 9.22e18.
  const char* cases[] = {
      "",         "10",      "-",     "+",    "s",  ".s",   "1",     "1.5",
      "1x",       "1 s",     " 1s",   "1s ",  "1S", "1sec", "--1s",  "1m-30s",
      "1e3s",     "0x1s",    "1..5s", "1m30", "ms", "00",   "1h 2m", "9223372036854775808ns",
      "3000000h", "106751d",
  };
  for (const char* text : cases) {
    nanoseconds timeout{12345};
    auto err = ValidateTimeoutFlag(text, timeout);
    ASSERT_NE(err, nullptr) << text;
    EXPECT_EQ(err->Error(),
              "Invalid 'file-analysis-timeout' flag. Flag value must have the format of a "
              "duration string, for example: 2m, 1m30s, 10s.");
    EXPECT_EQ(timeout.count(), 12345) << text;
  }
}

TEST(ValidateThreadsFlagTest, ReadsPlainDecimalCounts) {
  const std::string notAnInt =
      "\" for the flag --threads: an integer no larger than 2147483647 "
      "is expected.";
  struct threadsCase {
    std::string value;
    int threads;        // when error is empty
    std::string error;  // empty when accepted
  };
  // Leading zeros and a "+" sign are accepted, while white space, base prefixes, digit separators
  // and exponents are not. "-010" is reported as -10, because the negative message prints the
  // parsed number rather than the text.
  const threadsCase cases[] = {
      {"0", 0, ""},
      {"8", 8, ""},
      {"010", 10, ""},
      {"+4", 4, ""},
      {"-0", 0, ""},
      {"2147483647", 2147483647, ""},
      {"", 0, "The flag --threads needs a value."},
      {" 1", 0, "Invalid value \" 1" + notAnInt},
      {"1 ", 0, "Invalid value \"1 " + notAnInt},
      {" ", 0, "Invalid value \" " + notAnInt},
      {"\t4", 0, "Invalid value \"\t4" + notAnInt},
      {"4\n", 0, "Invalid value \"4\n" + notAnInt},
      {"0x10", 0, "Invalid value \"0x10" + notAnInt},
      {"0o7", 0, "Invalid value \"0o7" + notAnInt},
      {"0b11", 0, "Invalid value \"0b11" + notAnInt},
      {"1_0", 0, "Invalid value \"1_0" + notAnInt},
      {"1e1", 0, "Invalid value \"1e1" + notAnInt},
      {"4.0", 0, "Invalid value \"4.0" + notAnInt},
      {"+-4", 0, "Invalid value \"+-4" + notAnInt},
      {"+", 0, "Invalid value \"+" + notAnInt},
      {"four", 0, "Invalid value \"four" + notAnInt},
      {"2147483648", 0, "Invalid value \"2147483648" + notAnInt},
      {"99999999999999999999", 0, "Invalid value \"99999999999999999999" + notAnInt},
      {"-2147483649", 0, "Invalid value \"-2147483649" + notAnInt},
      {"-1", 0, "Invalid 'threads' flag. Flag value -1 is negative"},
      {"-010", 0, "Invalid 'threads' flag. Flag value -10 is negative"},
      {"-2147483648", 0, "Invalid 'threads' flag. Flag value -2147483648 is negative"},
  };
  for (const auto& c : cases) {
    int threads = 12345;
    auto err = ValidateThreadsFlag(c.value, threads);
    if (c.error.empty()) {
      ASSERT_EQ(err, nullptr) << "[" << c.value << "] " << err->Error();
      EXPECT_EQ(threads, c.threads) << "[" << c.value << "]";
    } else {
      ASSERT_NE(err, nullptr) << "[" << c.value << "]";
      EXPECT_EQ(err->Error(), c.error);
      EXPECT_EQ(threads, 12345) << "[" << c.value << "]";
    }
  }
}

}  // namespace
}  // namespace quarlo::analyzerCli
