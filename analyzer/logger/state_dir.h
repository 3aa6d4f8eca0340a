// The per-user directory where the analyzer keeps its log and fallback reports.
#pragma once

#include <string>

#include "base/errors/error.h"

namespace quarlo::logger {

// PathResult is a path, or the failure to find or make it.
struct PathResult {
  std::string path;
  base::errors::Error error;
};

// StateDirectory returns $XDG_STATE_HOME when it is set and not empty, else
// $HOME/.local/state; with neither it fails.
PathResult StateDirectory();

// ProductStateDirectory returns StateDirectory()/"Veltrix LLC"/"quarlo-golang"/subdir
// after creating it and its missing parents.
PathResult ProductStateDirectory(const std::string& subdir);

// MakeDirectories creates path and its missing parents with permission bits
// 0755. A path that exists as something other than a directory is a failure.
base::errors::Error MakeDirectories(const std::string& path);

}  // namespace quarlo::logger
