// The one reading of a thread count written as text, shared by the command
// line and the settings files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quarlo::config {

// ParseThreadCount reads text as a plain decimal integer: an optional sign
// and ASCII digits, nothing before, between or after them. Blanks, base
// prefixes and digit separators make it no number, and leading zeros do not
// make it octal, so that "010" is ten wherever it is written. It returns
// nullopt for anything else and for values outside int64_t; whether a count
// is in range is the caller's question.
std::optional<int64_t> ParseThreadCount(std::string_view text);

}  // namespace quarlo::config
