#include "analyzer/analyzerCli/scalar_flags.h"

#include "analyzer/analyzerCli/invalid_flag.h"
#include "analyzer/config/duration.h"

namespace quarlo::analyzerCli {

analyzerErrors::Error ValidateThreadsFlag(int threads) {
  if (threads < 0) {
    return NewInvalidFlag("Invalid 'threads' flag. Flag value " + std::to_string(threads) +
                          " is negative");
  }
  return nullptr;
}

analyzerErrors::Error ValidateTimeoutFlag(const std::string& value,
                                          std::chrono::nanoseconds& timeout) {
  std::optional<std::chrono::nanoseconds> parsed = config::ParseDuration(value);
  if (!parsed) {
    return NewInvalidFlag(
        "Invalid 'file-analysis-timeout' flag. Flag value must have the format of a duration "
        "string, for example: 2m, 1m30s, 10s.");
  }
  timeout = *parsed;
  return nullptr;
}

}  // namespace quarlo::analyzerCli
