/*
 * Formats a millisecond duration as zero-padded hour, minute, second and millisecond fields,
 * leaving out the leading units that are zero.
 */
#include "analyzer/utils/time_string.h"

#include <cinttypes>
#include <cstdio>

namespace quarlo::utils {

std::string GetTimeString(std::chrono::milliseconds duration) {
  const int64_t total = duration.count() < 0 ? 0 : duration.count();
  const int64_t ms = total % 1000;
  // s, m and h are running totals; only the leading field prints whole, so 100 hours gives "100h",
  // and each lower field prints its remainder.
  const int64_t s = total / 1000;
  const int64_t m = s / 60;
  const int64_t h = m / 60;
  // Wide enough for the largest hour count that a 64-bit millisecond value holds.
  char buffer[64];
  if (h > 0) {
    std::snprintf(buffer, sizeof buffer,
                  "%02" PRId64 "h%02" PRId64 "m%02" PRId64 "s%02" PRId64 "ms", h, m % 60, s % 60,
                  ms);
  } else if (m > 0) {
    std::snprintf(buffer, sizeof buffer, "%02" PRId64 "m%02" PRId64 "s%02" PRId64 "ms", m, s % 60,
                  ms);
  } else if (s > 0) {
    // For 1500 ms, s is 1 and ms is 500, giving "01s 500ms"; %02 pads but never truncates, so
    // three-digit milliseconds print in full.
    std::snprintf(buffer, sizeof buffer, "%02" PRId64 "s %02" PRId64 "ms", s, ms);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02" PRId64 "ms", ms);
  }
  return buffer;
}

}  // namespace quarlo::utils
