// Validation of the numeric analyze flags --threads and --file-analysis-timeout.
#pragma once

#include <chrono>
#include <string>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// ValidateThreadsFlag reads the value of --threads (in any of its forms) as a
// plain decimal number into threads: an empty value, a value that is not a
// decimal int and a negative count are refused; 0 means automatic.
analyzerErrors::Error ValidateThreadsFlag(const std::string& value, int& threads);

// ValidateTimeoutFlag parses a Go duration string such as "90s" or "1m30s"
// into timeout. Zero and negative durations are accepted.
analyzerErrors::Error ValidateTimeoutFlag(const std::string& value,
                                          std::chrono::nanoseconds& timeout);

}  // namespace quarlo::analyzerCli
