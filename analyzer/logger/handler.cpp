/*
 * Writes log records as single lines to a shared file. NewRoot makes the first handler with its
 * own mutex. WithAttrs copies the attribute values but shares the mutex and file, so every handler
 * derived from one root takes the same lock. Handle formats the time, message and values, escapes
 * the text, and writes the line in one locked call.
 */
#include "analyzer/logger/handler.h"

#include <unistd.h>

#include <ctime>
#include <utility>

#include "base/display/escape.h"
#include "base/sys/system_error_text.h"
#include "base/sys/write_all.h"

namespace quarlo::logger {

LogFile::~LogFile() {
  // A negative descriptor means there is nothing to close.
  if (fd_ >= 0) ::close(fd_);
}

QuarloLogHandler::QuarloLogHandler(Level minLevel, std::shared_ptr<std::mutex> mutex,
                                   std::shared_ptr<LogFile> file,
                                   std::vector<std::string> preformattedAttrs)
    : minLevel_(minLevel),
      mutex_(std::move(mutex)),
      file_(std::move(file)),
      preformattedAttrs_(std::move(preformattedAttrs)) {}

std::shared_ptr<const QuarloLogHandler> QuarloLogHandler::NewRoot(std::shared_ptr<LogFile> file) {
  // The constructor is private, so the shared_ptr is built from new, which make_shared could not
  // reach.
  return std::shared_ptr<const QuarloLogHandler>(
      new QuarloLogHandler(Level::Info, std::make_shared<std::mutex>(), std::move(file), {}));
}

base::errors::Error QuarloLogHandler::Handle(const Record& record) const {
  std::string line = FormatLogTime(record.time);
  line += ' ';
  line += record.message;
  for (const std::string& attr : preformattedAttrs_) {
    line += ' ';
    line += attr;
  }
  // A log is read on a terminal too.
  line = base::display::Escape(line, base::display::Breaks::kKeep);
  // The record's own line feed is added after escaping.
  line += '\n';
  int failure;
  {
    // The lock covers only the write; formatting happens outside it.
    std::lock_guard<std::mutex> lock(*mutex_);
    failure = base::sys::WriteAll(file_->Fd(), line);
  }
  // WriteAll returns nonzero on failure, and that code becomes the error's text together with the
  // file's path.
  if (failure != 0) {
    return base::errors::NewError(base::sys::SystemErrorText("write", file_->Path(), failure));
  }
  return nullptr;
}

std::shared_ptr<const QuarloLogHandler> QuarloLogHandler::WithAttrs(
    const std::vector<Attr>& attrs) const {
  // Values are copied, so the parent handler's lines stay as they were.
  std::vector<std::string> values = preformattedAttrs_;
  for (const Attr& attr : attrs) values.push_back(attr.value);
  return std::shared_ptr<const QuarloLogHandler>(
      new QuarloLogHandler(minLevel_, mutex_, file_, std::move(values)));
}

std::string FormatLogTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  // If conversion fails, a fixed zero stamp keeps the line's layout.
  if (::localtime_r(&seconds, &local) == nullptr) return "00.00.0000 00:00:00";
  char buffer[32];
  // strftime returns 0 when the text does not fit; the 19-character stamp fits the 32-byte buffer.
  if (std::strftime(buffer, sizeof buffer, "%d.%m.%Y %H:%M:%S", &local) == 0) {
    return "00.00.0000 00:00:00";
  }
  return buffer;
}

}  // namespace quarlo::logger
