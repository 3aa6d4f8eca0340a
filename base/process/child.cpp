#include "base/process/child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "base/process/session.h"

extern char** environ;

namespace quarlo::base::process {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

// systemError is what, a colon and the system's reason for the current errno.
errors::Error systemError(const std::string& what) {
  return errors::NewError(what + ": " + std::strerror(errno));
}

// pipes holds the three pipes of a child until they are handed over or closed.
struct pipes {
  int fds[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
  ~pipes() {
    for (auto& pair : fds) {
      for (int fd : pair) {
        if (fd >= 0) ::close(fd);
      }
    }
  }
  // take hands over one end; the destructor no longer closes it.
  int take(int stream, int end) {
    int fd = fds[stream][end];
    fds[stream][end] = -1;
    return fd;
  }
};

}  // namespace

Child::~Child() {
  if (pid_ > 0 && !reaped_) Stop(std::chrono::milliseconds(0));
  closeFd(stdin_);
  closeFd(stdout_);
  closeFd(stderr_);
}

void Child::closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

errors::Error Child::Start(const std::vector<std::string>& argv, const std::string& workingDir) {
  if (argv.empty()) return errors::NewError("no command to run");
  pipes p;
  for (auto& pair : p.fds) {
    // Close-on-exec keeps children spawned concurrently by other threads from
    // inheriting these pipes, which would hold them open and block our reads.
    if (pipe2(pair, O_CLOEXEC) != 0)
      return systemError("cannot create a pipe for '" + argv[0] + "'");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, p.fds[0][0], 0);
  posix_spawn_file_actions_adddup2(&actions, p.fds[1][1], 1);
  posix_spawn_file_actions_adddup2(&actions, p.fds[2][1], 2);
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own (which is also a process group of its own) lets
  // Stop reach everything the child starts in turn, even what it puts in
  // groups of their own, as the go command does with its children; and it
  // keeps a terminal's interrupt from reaching it directly: its owner decides.
  // A signal this process ignores would stay ignored in the child: the
  // child gets the default effect of a closed pipe, whatever ours is.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int rc = posix_spawn(&pid_, argv[0].c_str(), &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    pid_ = -1;
    errno = rc;
    std::string what = "cannot run '" + argv[0] + "'";
    if (!workingDir.empty()) what += " in '" + workingDir + "'";
    return systemError(what);
  }
  stdin_ = p.take(0, 1);
  stdout_ = p.take(1, 0);
  stderr_ = p.take(2, 0);
  return nullptr;
}

bool Child::exited() {
  siginfo_t info{};
  // WNOWAIT leaves the exited child a zombie: its id, which is also the id of
  // its process group, cannot pass to another process before reap.
  if (waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid == pid_;
  return errno == ECHILD;
}

void Child::reap() {
  // Whatever the child left running in its session goes with it. The child
  // is not reaped before that, so that its id, which names the session,
  // cannot pass to another process meanwhile.
  kill(-pid_, SIGKILL);
  KillSession(pid_);
  while (!reaped_) {
    if (waitpid(pid_, &status_, 0) == pid_ || errno != EINTR) reaped_ = true;
  }
}

bool Child::tryReap() {
  if (reaped_) return true;
  if (!exited()) return false;
  reap();
  return true;
}

void Child::Stop(std::chrono::milliseconds grace) {
  closeFd(stdin_);
  if (pid_ <= 0 || reaped_) return;
  kill(-pid_, SIGTERM);
  auto deadline = std::chrono::steady_clock::now() + grace;
  while (!exited() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPollInterval);
  }
  reap();
}

bool Child::WaitFor(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!tryReap()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

int Child::Wait(const CancelToken& cancel, std::chrono::milliseconds grace) {
  while (!tryReap()) {
    if (cancel.WaitFor(kPollInterval)) {
      Stop(grace);
      break;
    }
  }
  return status_;
}

std::string Child::Describe(int status) {
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    return code == 0 ? "" : "exited with status " + std::to_string(code);
  }
  if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
  return "ended with wait status " + std::to_string(status);
}

}  // namespace quarlo::base::process
