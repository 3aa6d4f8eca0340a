// Paths for working files kept in the analyzer's state directory.
#pragma once

#include <string>

#include "analyzer/logger/state_dir.h"

namespace quarlo::logger {

// BuildTempPath returns a path in StateDirectory()/"Veltrix LLC"/"quarlo-golang"/subdir
// (created if missing) named after outputBase: for "Veltrix.json", "reports" and
// "json" it is ".../reports/Veltrix_<short hash of "veltrix.json">.json".
PathResult BuildTempPath(const std::string& outputBase, const std::string& subdir,
                         const std::string& fileFormat);

}  // namespace quarlo::logger
