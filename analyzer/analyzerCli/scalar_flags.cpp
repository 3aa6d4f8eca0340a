/*
 * Turns the text values of --threads and --file-analysis-timeout into an int and a duration. The
 * parsing itself is left to the config helpers, and each function writes its output only after
 * every check passes.
 */
#include "analyzer/analyzerCli/scalar_flags.h"

#include <limits>

#include "analyzer/analyzerCli/invalid_flag.h"
#include "analyzer/analyzerCli/parser_errors.h"
#include "analyzer/config/duration.h"
#include "analyzer/config/thread_count.h"

namespace quarlo::analyzerCli {

analyzerErrors::Error ValidateThreadsFlag(const std::string& value, int& threads) {
  constexpr std::string_view kFlag = "--threads";
  if (value.empty()) return NewInvalidFlag(flagNeedsValueText(kFlag));
  std::optional<int64_t> count = config::ParseThreadCount(value);
  // The range check runs before the sign check, so "-2147483649" gets the not-an-integer message
  // while "-2147483648" fits in an int and is reported as negative.
  if (!count || *count < std::numeric_limits<int>::min() ||
      *count > std::numeric_limits<int>::max()) {
    return NewInvalidFlag(flagNeedsIntegerText(kFlag, value));
  }
  if (*count < 0) {
    return NewInvalidFlag("Invalid 'threads' flag. Flag value " + std::to_string(*count) +
                          " is negative");
  }
  threads = static_cast<int>(*count);
  return nullptr;
}

analyzerErrors::Error ValidateTimeoutFlag(const std::string& value,
                                          std::chrono::nanoseconds& timeout) {
  // Any text the parser rejects, whether wrong syntax or an overflowing value, leads to the same
  // fixed message, and timeout keeps its old value.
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
