// Absolute, clean paths, so that directories named in different ways compare equal.
#pragma once

#include <optional>
#include <string>

namespace quarlo::core {

// absolutePath returns path made absolute against the working directory and
// cleaned: no "." or ".." elements, no repeated or trailing separators.
// Nothing when path is empty or the working directory cannot be determined.
std::optional<std::string> absolutePath(const std::string& path);

}  // namespace quarlo::core
