#include "base/process/run_command.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/process/child.h"
#include "base/process/tool_message.h"

namespace quarlo::base::process {
namespace {

using errors::Error;
using errors::NewError;
using std::chrono::milliseconds;
using steadyClock = std::chrono::steady_clock;

// kSlice bounds each wait, so that cancellation is noticed promptly.
constexpr milliseconds kSlice(50);
// kGrace is how long a stopped command has to exit after SIGTERM.
constexpr milliseconds kGrace(2000);

// stopCause says why a command is being stopped before it ended by itself.
enum class stopCause { none, cancelled, timedOut };

stopCause causeNow(const CancelToken& cancel, steadyClock::time_point deadline) {
  if (cancel.IsCancelled()) return stopCause::cancelled;
  if (steadyClock::now() >= deadline) return stopCause::timedOut;
  return stopCause::none;
}

int pollTimeout(steadyClock::time_point deadline) {
  auto left = std::chrono::duration_cast<milliseconds>(deadline - steadyClock::now());
  return static_cast<int>(std::clamp(left, milliseconds(0), kSlice).count());
}

// drainPipes reads the child's standard output and error until they are
// closed, or until a cause to stop it arises. Descendants may hold the pipes
// open after the child has exited: once the pipes fall idle, a child that has
// exited is reaped, which ends what it left behind and so closes them.
stopCause drainPipes(Child& child, const CancelToken& cancel, steadyClock::time_point deadline,
                     CommandOutput& result) {
  char buffer[65536];
  struct stream {
    int fd;
    std::string& sink;
    bool open = true;
  } streams[2] = {{child.StdoutFd(), result.stdoutText}, {child.StderrFd(), result.stderrText}};
  while (streams[0].open || streams[1].open) {
    if (stopCause cause = causeNow(cancel, deadline); cause != stopCause::none) return cause;
    pollfd fds[2];
    stream* polled[2];
    int count = 0;
    for (stream& s : streams) {
      if (!s.open) continue;
      fds[count] = {s.fd, POLLIN, 0};
      polled[count++] = &s;
    }
    int ready = poll(fds, count, pollTimeout(deadline));
    if (ready < 0 && errno != EINTR) return stopCause::none;
    if (ready == 0) child.WaitFor(milliseconds(0));
    for (int i = 0; ready > 0 && i < count; ++i) {
      if (fds[i].revents == 0) continue;
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        polled[i]->sink.append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        polled[i]->open = false;
      }
    }
  }
  return stopCause::none;
}

// awaitExit waits for the child to exit after it closed its output, or until
// a cause to stop it arises.
stopCause awaitExit(Child& child, const CancelToken& cancel, steadyClock::time_point deadline) {
  while (!child.WaitFor(kSlice)) {
    if (stopCause cause = causeNow(cancel, deadline); cause != stopCause::none) return cause;
  }
  return stopCause::none;
}

std::string durationText(milliseconds limit) {
  if (limit.count() % 1000 != 0) return std::to_string(limit.count()) + "ms";
  return std::to_string(limit.count() / 1000) + "s";
}

Error stoppedError(const std::string& program, stopCause cause, milliseconds timeLimit) {
  if (cause == stopCause::cancelled) return NewError("'" + program + "' was cancelled");
  return NewError("'" + program + "' did not finish within " + durationText(timeLimit));
}

Error exitError(int status, const std::string& stderrText) {
  std::string text;
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == 0) return nullptr;
    text = "exit status " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    text = "killed by signal " + std::to_string(WTERMSIG(status));
  } else {
    text = "ended with wait status " + std::to_string(status);
  }
  std::string details = ToolMessage(stderrText);
  if (!details.empty()) text += ": " + details;
  return NewError(text);
}

}  // namespace

CommandOutput RunCommand(const std::vector<std::string>& argv, const std::string& workingDir,
                         const CancelToken& cancel, milliseconds timeLimit) {
  CommandOutput result;
  if (!argv.empty() && cancel.IsCancelled()) {
    result.error = stoppedError(argv[0], stopCause::cancelled, timeLimit);
    return result;
  }
  Child child;
  if ((result.error = child.Start(argv, workingDir))) return result;
  child.CloseStdin();
  const steadyClock::time_point deadline = steadyClock::now() + timeLimit;
  stopCause cause = drainPipes(child, cancel, deadline, result);
  if (cause == stopCause::none) cause = awaitExit(child, cancel, deadline);
  if (cause != stopCause::none) {
    child.Stop(kGrace);
    result.error = stoppedError(argv[0], cause, timeLimit);
    return result;
  }
  result.error = exitError(child.Status(), result.stderrText);
  return result;
}

}  // namespace quarlo::base::process
