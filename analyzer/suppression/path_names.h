// The last element of a slash-separated path and its extension, as the
// suppression commands compare file names.
#pragma once

#include <string_view>

namespace quarlo::suppression {

// BaseName returns the last element of path: trailing slashes are dropped
// first, a path of slashes only gives "/" and the empty path gives ".".
std::string_view BaseName(std::string_view path);

// Extension returns the suffix of path's last element from its final dot on,
// or the empty text when that element has no dot.
std::string_view Extension(std::string_view path);

}  // namespace quarlo::suppression
