/*
 * Parses a thread count strictly as signed decimal: it checks every character itself and then lets
 * std::from_chars convert the value and check its range.
 */
#include "analyzer/config/thread_count.h"

#include <charconv>

namespace quarlo::config {

std::optional<int64_t> ParseThreadCount(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // from_chars takes a minus sign but no plus sign.
  const char* begin = text.front() == '-' ? text.data() : digits.data();
  const char* end = text.data() + text.size();
  int64_t value = 0;
  auto [stop, ec] = std::from_chars(begin, end, value);
  // A value beyond int64_t, such as "9223372036854775808", gives result_out_of_range and so
  // nullopt. A lone "+" or "-" was already refused as empty digits.
  if (ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace quarlo::config
