// Small text operations on settings values and path patterns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarlo::pathutil {

// TrimSpace returns text without leading and trailing ASCII white space.
std::string_view TrimSpace(std::string_view text);

// ReplaceAll replaces every non-overlapping occurrence of from, left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// SplitAll splits text at every sep; n separators give n + 1 parts.
std::vector<std::string_view> SplitAll(std::string_view text, char sep);

}  // namespace quarlo::pathutil
