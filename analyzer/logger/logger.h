// The common log: one per process, written only when intermediate files are kept.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/error.h"

namespace quarlo::logger {

// Logger writes records at the levels Info, Warn and Error. A Logger is cheap to
// copy; every copy writes through the process's one handler.
class Logger {
 public:
  void Info(std::string_view message) const;
  void Warn(std::string_view message) const;
  void Error(std::string_view message) const;
  // (Implementation detail members are the logger package's own.)
};

// CommonLogger returns the common logger with the "runtimeLocation" attribute set
// to the source file of the caller.
Logger CommonLogger(std::source_location caller = std::source_location::current());

// InitQuarloLoggers opens the log for analysisTargetPath when enableLog is set.
// Returns the log file path (empty when none) and an error.
struct LoggerInit {
  std::string logPath;
  analyzerErrors::Error error;
};
LoggerInit InitQuarloLoggers(const std::string& analysisTargetPath, bool enableLog);

}  // namespace quarlo::logger
