// Validation of the report path given by the analyze flag --output.
#pragma once

#include <string>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// kStdoutPath is the report path that stands for standard output.
inline constexpr const char* kStdoutPath = "-";

// ValidateOutputFlag checks the --output value and stores into output the path
// to keep: "-" for standard output (also for "/dev/stdout"), otherwise the
// trimmed value, relative paths staying relative. The value must not be blank
// or name a directory, and its parent directory must exist.
analyzerErrors::Error ValidateOutputFlag(const std::string& value, std::string& output);

}  // namespace quarlo::analyzerCli
