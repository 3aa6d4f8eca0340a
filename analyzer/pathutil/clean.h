// Lexical handling of slash-separated paths: cleaning and joining.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::pathutil {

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

}  // namespace quarlo::pathutil
