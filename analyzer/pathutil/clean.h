// Lexical handling of slash-separated paths: cleaning, joining, trimming.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::pathutil {

// TrimSpace returns text without leading and trailing ASCII white space.
std::string_view TrimSpace(std::string_view text);

// CleanPath returns the shortest path equivalent to path by lexical processing
// alone: repeated separators collapse, "." elements vanish, ".." elements
// cancel the element before them, and a trailing separator is dropped. An empty
// path becomes ".".
std::string CleanPath(std::string_view path);

// JoinPath joins base and elem with one separator and cleans the result; an
// empty part is left out, and two empty parts give "".
std::string JoinPath(std::string_view base, std::string_view elem);

// IsAbsPath reports whether path starts at the file-system root.
bool IsAbsPath(std::string_view path);

// ReplaceAll replaces every non-overlapping occurrence of from, left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace quarlo::pathutil
