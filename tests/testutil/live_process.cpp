/*
 * Implements LiveProcess on top of StartProcess: the constructor starts the child with three
 * pipes, Write and CloseInput feed its standard input, and ReadLine and Wait drain standard output
 * and error through pump, which polls both read ends and appends into out_ and err_. takeLine cuts
 * only complete lines off out_, so a partial line stays buffered until its line feed arrives. Wait
 * drains both pipes to end of file before reaping, and the destructor kills and reaps the child
 * only when Wait never got that far.
 */
#include "tests/testutil/live_process.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace quarlo::testutil {
namespace {

int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // A deadline already passed gives 0, so poll returns at once instead of a negative timeout
  // making it wait for ever.
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  // Setting -1 makes a second close harmless and marks the stream as finished for pump, ReadLine
  // and Wait.
  fd = -1;
}

}  // namespace

LiveProcess::LiveProcess(const std::vector<std::string>& argv, const ProcessOptions& options)
    : started_(StartProcess(argv, options)) {}

LiveProcess::~LiveProcess() {
  if (!reaped_) {
    ::kill(started_.pid, SIGKILL);
    WaitForExit(started_.pid);
  }
  closeFd(started_.stdinFd);
  closeFd(started_.stdoutFd);
  closeFd(started_.stderrFd);
}

bool LiveProcess::Write(std::string_view text) {
  while (!text.empty()) {
    if (started_.stdinFd < 0) return false;
    ssize_t n = ::write(started_.stdinFd, text.data(), text.size());
    // An interrupted write is retried; any other failure or a zero-byte write gives up.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void LiveProcess::CloseInput() { closeFd(started_.stdinFd); }

void LiveProcess::Signal(int sig) { ::kill(started_.pid, sig); }

std::optional<std::string> LiveProcess::takeLine() {
  size_t feed = out_.find('\n');
  if (feed == std::string::npos) return std::nullopt;
  std::string line = out_.substr(0, feed);
  out_.erase(0, feed + 1);
  return line;
}

bool LiveProcess::pump(std::chrono::steady_clock::time_point deadline) {
  pollfd fds[2];
  int n = 0;
  if (started_.stdoutFd >= 0) fds[n++] = {started_.stdoutFd, POLLIN, 0};
  if (started_.stderrFd >= 0) fds[n++] = {started_.stderrFd, POLLIN, 0};
  if (n == 0) return true;
  int ready = ::poll(fds, n, millisecondsUntil(deadline));
  // An interrupted poll counts as progress, so the caller loops and polls again with the time
  // still left.
  if (ready < 0 && errno == EINTR) return true;
  if (ready <= 0) return false;
  char buffer[65536];
  for (int i = 0; i < n; ++i) {
    if (fds[i].revents == 0) continue;
    bool isOut = fds[i].fd == started_.stdoutFd;
    ssize_t r = ::read(fds[i].fd, buffer, sizeof buffer);
    if (r > 0) {
      (isOut ? out_ : err_).append(buffer, static_cast<size_t>(r));
    } else {
      // End of file or a read error closes that end; once both are closed, Wait stops pumping.
      closeFd(isOut ? started_.stdoutFd : started_.stderrFd);
    }
  }
  return true;
}

std::optional<std::string> LiveProcess::ReadLine(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Buffered lines are handed out before polling, so several lines read at once come back one
    // per call.
    if (std::optional<std::string> line = takeLine()) return line;
    if (started_.stdoutFd < 0) return std::nullopt;
    if (!pump(deadline)) return std::nullopt;
  }
}

std::optional<int> LiveProcess::Wait(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (started_.stdoutFd >= 0 || started_.stderrFd >= 0) {
    if (!pump(deadline)) return std::nullopt;
  }
  while (std::optional<std::string> line = takeLine()) rest_.push_back(*line);
  // An unterminated tail is kept too: output "a\nb" leaves RestOfOutput as "a" and "b".
  if (!out_.empty()) rest_.push_back(std::exchange(out_, {}));
  reaped_ = true;
  return WaitForExit(started_.pid);
}

}  // namespace quarlo::testutil
