// The existence check that the command-line validators share.
#pragma once

#include <string>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::utils {

// CheckPath reports whether path names something that can be examined. An
// empty path passes; a missing path gives "The path does not exist: <path>",
// a denied one "Access denied: <path>", and any other failure its own text.
// Files, directories and special files all pass alike.
analyzerErrors::Error CheckPath(const std::string& path);

}  // namespace quarlo::utils
