/*
 * runCommand starts argv[0] with posix_spawn, gives it /dev/null as standard input and a separate
 * pipe for each of standard output and standard error, and reads both pipes with poll until the
 * child closes them. It then reaps the child with waitpid and turns the wait status into an error.
 * pipeEnds closes any end it still owns when it goes out of scope, so every early return releases
 * the descriptors. The order matters: the parent closes its write ends right after spawning, so
 * end of file arrives once the child is done, and it drains the pipes before waiting, so a child
 * with a full pipe buffer never stalls while the parent waits.
 */
#include "analyzer/core/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// environ is handed to posix_spawn, so the child inherits this process's environment.
extern char** environ;

namespace quarlo::core {
namespace {

using analyzerErrors::Error;
using analyzerErrors::NewError;

// pipeEnds owns the two ends of a pipe until they are handed over or closed.
struct pipeEnds {
  int read = -1;
  int write = -1;
  ~pipeEnds() {
    if (read >= 0) close(read);
    if (write >= 0) close(write);
  }
};

// On failure the ends stay -1 and errno is left as pipe2 set it, which runCommand puts into its
// message.
bool openPipe(pipeEnds& ends) {
  int fds[2];
  // Close-on-exec keeps children spawned concurrently by other threads from
  // inheriting this pipe, which would keep it open and block our reads.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  ends.read = fds[0];
  ends.write = fds[1];
  return true;
}

// drainPipes reads both pipes until the child has closed them.
void drainPipes(int& outFd, int& errFd, CommandOutput& result) {
  char buffer[65536];
  // Each descriptor becomes -1 at end of file or on a read error, and the loop ends once both are
  // -1.
  while (outFd >= 0 || errFd >= 0) {
    pollfd fds[2];
    int count = 0;
    if (outFd >= 0) fds[count++] = {outFd, POLLIN, 0};
    if (errFd >= 0) fds[count++] = {errFd, POLLIN, 0};
    // poll has no timeout. A failure other than EINTR stops draining with what was collected, and
    // the still-open descriptors are left for pipeEnds to close.
    if (poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      // fd refers to the caller's variable, so setting it to -1 drops it from the poll set and
      // keeps pipeEnds from closing it a second time.
      int& fd = fds[i].fd == outFd ? outFd : errFd;
      std::string& sink = fds[i].fd == outFd ? result.stdoutText : result.stderrText;
      ssize_t got = read(fd, buffer, sizeof buffer);
      if (got > 0) {
        sink.append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fd);
        fd = -1;
      }
    }
  }
}

// Stderr usually ends in a line feed, so "go: no module\n" becomes "go: no module" before it is
// joined to the error text.
std::string trimmed(const std::string& text) {
  size_t end = text.find_last_not_of(" \t\r\n");
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// Returns nullptr only for a normal exit with status 0. Exit 3 gives "exit status 3" and SIGKILL
// gives "killed by signal 9", each followed by ": " and the trimmed stderr when there is any.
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
  std::string details = trimmed(stderrText);
  if (!details.empty()) text += ": " + details;
  return NewError(text);
}

// spawnChild starts the child with out/err as its standard output and error.
int spawnChild(const std::vector<std::string>& argv, const std::string& workingDir,
               const pipeEnds& out, const pipeEnds& err, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is opened on /dev/null, so a child that reads it sees end of file at once.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made by dup2 do not carry close-on-exec, so descriptors 1 and 2 survive exec while
  // the original O_CLOEXEC pipe ends are closed.
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // posix_spawn, not posix_spawnp, so args[0] is used as a path with no PATH search. It returns an
  // error number and does not set errno.
  int code = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return code;
}

}  // namespace

CommandOutput runCommand(const std::vector<std::string>& argv, const std::string& workingDir) {
  CommandOutput result;
  if (argv.empty()) {
    result.error = NewError("no command to run");
    return result;
  }
  pipeEnds out;
  pipeEnds err;
  if (!openPipe(out) || !openPipe(err)) {
    result.error = NewError("cannot create a pipe for '" + argv[0] + "': " + std::strerror(errno));
    return result;
  }
  pid_t pid = 0;
  int code = spawnChild(argv, workingDir, out, err, pid);
  // The write ends are closed even when spawning failed. Without this the pipes would never reach
  // end of file and drainPipes would block.
  close(out.write);
  out.write = -1;
  close(err.write);
  err.write = -1;
  // code comes from posix_spawn, hence strerror(code) here rather than errno.
  if (code != 0) {
    result.error =
        NewError("cannot run '" + argv[0] + "' in '" + workingDir + "': " + std::strerror(code));
    return result;
  }
  drainPipes(out.read, err.read, result);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      result.error = NewError("cannot wait for '" + argv[0] + "': " + std::strerror(errno));
      return result;
    }
  }
  result.error = exitError(status, result.stderrText);
  return result;
}

}  // namespace quarlo::core
