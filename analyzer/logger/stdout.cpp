#include "analyzer/logger/stdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "base/display/escape.h"
#include "base/sys/system_error_text.h"
#include "base/sys/write_all.h"

namespace quarlo::logger {
namespace {

// stdoutState is the process-wide mute switch. It is never destroyed, so that
// threads still printing while the process exits find it intact.
struct stdoutState {
  std::mutex mutex;
  bool muted = false;
  // osStdoutCache is a duplicate of the real standard output while muted, or -1
  // when there was none to save.
  int osStdoutCache = -1;
  // textFd is where PrintStdout writes when not muted.
  int textFd = STDOUT_FILENO;
};

stdoutState& state() {
  static stdoutState* const instance = new stdoutState;
  return *instance;
}

// flushStreams pushes out what the C and C++ streams have buffered, so that it
// reaches the descriptor that standard output is at the moment.
void flushStreams() {
  std::cout.flush();
  std::fflush(stdout);
}

void muteLocked(stdoutState& s) {
  if (s.muted) return;
  flushStreams();
  s.osStdoutCache = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (s.osStdoutCache >= 0 && devNull >= 0) ::dup2(devNull, STDOUT_FILENO);
  if (devNull >= 0) ::close(devNull);
  s.muted = true;
}

}  // namespace

void MuteStdout() {
  stdoutState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  muteLocked(s);
}

void UnmuteStdout() {
  stdoutState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.muted) return;
  flushStreams();
  if (s.osStdoutCache >= 0) {
    ::dup2(s.osStdoutCache, STDOUT_FILENO);
    ::close(s.osStdoutCache);
    s.osStdoutCache = -1;
  }
  s.muted = false;
}

bool IsStdoutMuted() {
  stdoutState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.muted;
}

void PrintStdout(std::string_view text) {
  stdoutState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.muted) return;
  flushStreams();
  // A message that cannot be printed has nowhere better to go.
  (void)base::sys::WriteAll(s.textFd, base::display::Escape(text, base::display::Breaks::kKeep));
}

void SendStdoutTextToStderr() {
  stdoutState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.textFd = STDERR_FILENO;
}

void WriteMessageToStdout(std::string_view message) {
  stdoutState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  flushStreams();
  const int fd = s.muted ? s.osStdoutCache : STDOUT_FILENO;
  if (fd >= 0) (void)base::sys::WriteAll(fd, message);
}

base::errors::Error WriteDocumentToStdout(std::string_view document) {
  stdoutState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  flushStreams();
  const int fd = s.muted ? s.osStdoutCache : STDOUT_FILENO;
  const int failure = fd >= 0 ? base::sys::WriteAll(fd, document) : EBADF;
  muteLocked(s);
  if (failure != 0) {
    return base::errors::NewError(base::sys::SystemErrorText("write", "/dev/stdout", failure));
  }
  return nullptr;
}

}  // namespace quarlo::logger
