/*
 * Opens a per-project log file under the state directory and keeps one process-wide logger that
 * writes through it. OpenLogFile finds or creates the logs directory, names the file after the
 * project root, opens it truncated and wraps the descriptor in a root handler. LoggerHolder::Init
 * runs that at most once, keeps the outcome for every later caller, and publishes the handler
 * atomically so that Root can read it from any thread. CommonLogger and the Init functions share
 * one holder that is never destroyed, and every Logger drops records while it has no handler.
 */
#include "analyzer/logger/logger.h"

#include <fcntl.h>

#include <filesystem>
#include <optional>

#include "analyzer/logger/file_names.h"
#include "analyzer/logger/state_dir.h"
#include "base/sys/system_error_text.h"

namespace quarlo::logger {
namespace {

constexpr mode_t kFileMode = 0644;

// processHolder is never destroyed: threads abandoned after a time-out may
// still log while the process exits.
LoggerHolder& processHolder() {
  // The static pointer is initialised once even under concurrent first calls, and the object is
  // deliberately leaked.
  static LoggerHolder* const holder = new LoggerHolder;
  return *holder;
}

}  // namespace

base::errors::Error Logger::Log(Level level, std::string_view message) const {
  // Both a missing handler and a level below the handler's threshold return a null error, so a
  // dropped record never counts as a failure.
  if (handler_ == nullptr || !handler_->Enabled(level)) return nullptr;
  return handler_->Handle({std::chrono::system_clock::now(), level, message});
}

Logger Logger::With(std::string_view key, std::string_view value) const {
  // Returning the same discarding logger keeps it discarding and allocates no attributes.
  if (handler_ == nullptr) return *this;
  return Logger(handler_->WithAttrs({{std::string(key), std::string(value)}}));
}

OpenedLog OpenLogFile(const std::string& projectRoot) {
  PathResult dir = ProductStateDirectory("logs");
  // Every failure result carries an empty logPath, so callers never see a path for a file that was
  // not opened.
  if (dir.error != nullptr) return {nullptr, {"", dir.error}};
  std::optional<std::string> name = logFileName(projectRoot);
  if (!name) {
    return {nullptr,
            {"", base::errors::NewError("cannot compute the SHA-1 digest of " + projectRoot)}};
  }
  std::string path = (std::filesystem::path(dir.path) / *name).string();
  // O_TRUNC makes each run replace the project's previous log, and O_CLOEXEC keeps the descriptor
  // from child processes. The mode is still reduced by the umask, so 0644 stays 0644 only under a
  // mask such as 022.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) {
    // errno is read straight after the failed open, before another call can overwrite it. A
    // directory at the path gives "open <path>: is a directory".
    return {nullptr, {"", base::errors::NewError(base::sys::SystemErrorText("open", path, errno))}};
  }
  auto handler = QuarloLogHandler::NewRoot(std::make_shared<LogFile>(fd, path));
  return {std::move(handler), {std::move(path), nullptr}};
}

LoggerInit LoggerHolder::Init(const std::string& projectRoot, bool enableLog) {
  // Concurrent first callers block until the first finishes, so result_ is only read after it has
  // been written.
  std::call_once(once_, [&] {
    // Disabled logging leaves result_ with an empty path and a null error, and leaves root_ null,
    // so Root keeps discarding.
    if (!enableLog) return;
    OpenedLog opened = OpenLogFile(projectRoot);
    result_ = std::move(opened.init);
    root_.store(std::move(opened.handler));
  });
  return result_;
}

// The load yields its own shared_ptr copy, so the Logger keeps the handler alive independently of
// the holder.
Logger LoggerHolder::Root() const { return Logger(root_.load()); }

Logger CommonLogger(CallerFile caller) {
  // caller.name is taken at the caller's site through the defaulted CallerFile argument, not in
  // this file.
  return processHolder().Root().With("runtimeLocation", caller.name);
}

LoggerInit InitCommonLogger(const std::string& projectRoot, bool enableLog) {
  return processHolder().Init(projectRoot, enableLog);
}

LoggerInit InitQuarloLoggers(const std::string& analysisTargetPath, bool enableLog) {
  LoggerInit init = InitCommonLogger(analysisTargetPath, enableLog);
  if (init.error != nullptr) {
    // Only the error is reworded; logPath is passed through as Init returned it.
    init.error = base::errors::WrapError("Failed to initialize the logger: ", init.error);
  }
  return init;
}

}  // namespace quarlo::logger
