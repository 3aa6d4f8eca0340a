#include "analyzer/analyzerCli/scalar_flags.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarlo::analyzerCli {
namespace {

using std::chrono::nanoseconds;

struct durationCase {
  const char* text;
  int64_t nanos;
};

TEST(ValidateTimeoutFlagTest, AcceptsGoDurationSyntax) {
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

TEST(ValidateThreadsFlagTest, RejectsOnlyNegativeCounts) {
  EXPECT_EQ(ValidateThreadsFlag(0), nullptr);
  EXPECT_EQ(ValidateThreadsFlag(8), nullptr);
  auto err = ValidateThreadsFlag(-1);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "Invalid 'threads' flag. Flag value -1 is negative");
}

}  // namespace
}  // namespace quarlo::analyzerCli
