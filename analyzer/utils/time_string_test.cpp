/*
 * Checks GetTimeString's choice of fields and its padding on a table of durations, from zero
 * through hundreds of hours, plus a negative value.
 */
#include "analyzer/utils/time_string.h"

#include <gtest/gtest.h>

namespace quarlo::utils {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(GetTimeString, ShowsOnlyTheNeededUnits) {
  struct Case {
    milliseconds duration;
    std::string want;
  };
  // Durations in coarser chrono units convert implicitly to milliseconds; the rows around 1 s, 1
  // min and 1 h mark where each extra field first appears.
  const Case cases[] = {
      {milliseconds(0), "00ms"},
      {milliseconds(7), "07ms"},
      {milliseconds(345), "345ms"},
      {milliseconds(999), "999ms"},
      {seconds(1), "01s 00ms"},
      {milliseconds(1500), "01s 500ms"},
      {seconds(59) + milliseconds(5), "59s 05ms"},
      {seconds(61), "01m01s00ms"},
      {minutes(59) + seconds(59), "59m59s00ms"},
      {hours(1), "01h00m00s00ms"},
      {hours(3) + minutes(2) + seconds(5) + milliseconds(9), "03h02m05s09ms"},
      {hours(100) + milliseconds(120), "100h00m00s120ms"},
      {milliseconds(-5), "00ms"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTimeString(c.duration), c.want) << c.duration.count() << " ms";
  }
}

}  // namespace
}  // namespace quarlo::utils
