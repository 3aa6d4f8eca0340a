// Duration strings such as "1m30s", as the settings and the command line write them.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace quarlo::config {

// ParseDuration parses an optional sign and one or more pieces, each a decimal
// number with an optional fraction and a unit ("ns", "us", "µs", "ms", "s",
// "m", "h"); the lone "0" needs no unit. Returns nothing when text is not a
// duration or does not fit in 64-bit nanoseconds.
std::optional<std::chrono::nanoseconds> ParseDuration(std::string_view text);

}  // namespace quarlo::config
