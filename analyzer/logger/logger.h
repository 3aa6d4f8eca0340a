// The common log: one per process, written only when intermediate files are kept.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "analyzer/logger/handler.h"
#include "analyzer/logger/stdout.h"
#include "base/errors/error.h"

namespace quarlo::logger {

// Logger writes records at the levels Info, Warn and Error. A Logger is cheap to
// copy; every copy writes through the handler it was made with, and a Logger
// without a handler drops every record.
class Logger {
 public:
  Logger() = default;
  explicit Logger(std::shared_ptr<const QuarloLogHandler> handler) : handler_(std::move(handler)) {}

  void Info(std::string_view message) const { Log(Level::Info, message); }
  void Warn(std::string_view message) const { Log(Level::Warn, message); }
  void Error(std::string_view message) const { Log(Level::Error, message); }

  // Log writes message at level and returns the handler's failure to write it.
  base::errors::Error Log(Level level, std::string_view message) const;

  // With returns a logger whose lines end with value as well.
  Logger With(std::string_view key, std::string_view value) const;

  // Discards reports whether this logger drops every record.
  bool Discards() const { return handler_ == nullptr; }

 private:
  std::shared_ptr<const QuarloLogHandler> handler_;
};

// LoggerInit is the outcome of opening the log: the log file's path (empty
// when none) and the failure, if any.
struct LoggerInit {
  std::string logPath;
  base::errors::Error error;
};

// LoggerHolder owns one common logger. Its first Init decides, once and for
// all, whether the logger writes to a file or discards; later calls return
// what the first produced. Records logged before Init are dropped.
class LoggerHolder {
 public:
  LoggerInit Init(const std::string& projectRoot, bool enableLog);
  // Root returns the common logger without attributes.
  Logger Root() const;

 private:
  std::once_flag once_;
  LoggerInit result_;
  std::atomic<std::shared_ptr<const QuarloLogHandler>> root_;
};

// OpenLogFile opens (creating or truncating) the log file of projectRoot in the
// logs directory of the state directory and returns a handler that writes to it.
struct OpenedLog {
  std::shared_ptr<const QuarloLogHandler> handler;
  LoggerInit init;
};
OpenedLog OpenLogFile(const std::string& projectRoot);

// CallerFile is the source file of the code that calls a function taking it
// as a defaulted argument. It stands in for std::source_location, which not
// every compiler that builds the fuzz targets offers.
struct CallerFile {
  const char* name;
  static constexpr CallerFile current(const char* name = __builtin_FILE()) { return {name}; }
};

// CommonLogger returns the common logger with the "runtimeLocation" attribute set
// to the source file of the caller. Ask for it where the record is made: a
// logger taken before the log is opened goes on dropping its records.
Logger CommonLogger(CallerFile caller = CallerFile::current());

// InitCommonLogger initialises the process's common logger once (see
// LoggerHolder::Init); concurrent first calls are safe.
LoggerInit InitCommonLogger(const std::string& projectRoot, bool enableLog);

// InitQuarloLoggers opens the log for analysisTargetPath when enableLog is set,
// as InitCommonLogger does, with a failure worded for the user.
LoggerInit InitQuarloLoggers(const std::string& analysisTargetPath, bool enableLog);

}  // namespace quarlo::logger
