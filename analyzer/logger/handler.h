// The handler that turns log records into lines of the log file.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors/error.h"

namespace quarlo::logger {

// Level is the severity of a record; the numbering leaves room between levels.
enum class Level { Debug = -4, Info = 0, Warn = 4, Error = 8 };

// Attr is one key/value attribute that a logger adds to its records.
struct Attr {
  std::string key;
  std::string value;
};

// Record is one message handed to a handler.
struct Record {
  std::chrono::system_clock::time_point time;
  Level level;
  std::string_view message;
};

// LogFile is an open log file; it is closed when the last handler lets go.
class LogFile {
 public:
  LogFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

// QuarloLogHandler writes each record as one line "dd.mm.yyyy hh:mm:ss message
// attr-values..." to its file, with control characters escaped as on standard
// output (line feeds and tabs kept). Handlers derived by WithAttrs share the root's
// mutex and file, so lines from concurrent loggers never interleave.
class QuarloLogHandler {
 public:
  // NewRoot returns a handler for file that writes records of Info and above.
  static std::shared_ptr<const QuarloLogHandler> NewRoot(std::shared_ptr<LogFile> file);

  // Enabled reports whether records of level are written.
  bool Enabled(Level level) const { return level >= minLevel_; }

  // Handle writes the line of record in one write and returns the write's failure.
  base::errors::Error Handle(const Record& record) const;

  // WithAttrs returns a handler that appends the values of attrs (not their
  // keys) to every line, after the values this handler already appends.
  std::shared_ptr<const QuarloLogHandler> WithAttrs(const std::vector<Attr>& attrs) const;

 private:
  QuarloLogHandler(Level minLevel, std::shared_ptr<std::mutex> mutex, std::shared_ptr<LogFile> file,
                   std::vector<std::string> preformattedAttrs);

  Level minLevel_;
  std::shared_ptr<std::mutex> mutex_;
  std::shared_ptr<LogFile> file_;
  std::vector<std::string> preformattedAttrs_;
};

// FormatLogTime renders time in local time as "dd.mm.yyyy hh:mm:ss".
std::string FormatLogTime(std::chrono::system_clock::time_point time);

}  // namespace quarlo::logger
