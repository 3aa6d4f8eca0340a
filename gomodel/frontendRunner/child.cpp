/*
 * Runs a program as a child process whose standard streams are pipes to the parent, then stops,
 * reaps and describes it. Start spawns it into a process group of its own and keeps the parent's
 * pipe ends in stdin_, stdout_ and stderr_. tryReap polls waitpid without blocking and latches
 * reaped_, with the wait status in status_. Stop, WaitFor and Wait are all built on tryReap. The
 * destructor stops a child that has not been reaped, with no grace period, and closes any pipe end
 * still open.
 */
#include "gomodel/frontendRunner/child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace quarlo::gomodel::frontendRunner {
namespace {

// Each waiting loop polls at this interval, so a child's exit is noticed within about one
// interval.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

base::errors::Error systemError(const std::string& what) {
  return base::errors::NewError(what + ": " + std::strerror(errno));
}

}  // namespace

Child::~Child() {
  if (pid_ > 0 && !reaped_) Stop(std::chrono::milliseconds(0));
  closeFd(stdin_);
  closeFd(stdout_);
  closeFd(stderr_);
}

// Resetting fd to -1 lets Stop and then the destructor both call this while closing each
// descriptor only once.
void Child::closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

base::errors::Error Child::Start(const std::vector<std::string>& argv) {
  int in[2], out[2], err[2];
  // O_CLOEXEC keeps these ends out of other spawned programs; dup2 in the child clears the flag on
  // descriptors 0, 1 and 2.
  if (pipe2(in, O_CLOEXEC) != 0) return systemError("creating a pipe");
  if (pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return systemError("creating a pipe");
  }
  if (pipe2(err, O_CLOEXEC) != 0) {
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    return systemError("creating a pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own lets Stop reach the go commands it runs, and keeps a
  // terminal's interrupt from reaching it directly: the analyzer decides.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int rc = posix_spawn(&pid_, argv[0].c_str(), &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent closes the child's ends even when the spawn fails; while out[1] stayed open here,
  // reads of stdout_ would never see end-of-file.
  for (int fd : {in[0], out[1], err[1]}) ::close(fd);
  stdin_ = in[1];
  stdout_ = out[0];
  stderr_ = err[0];
  // posix_spawn returns its error number instead of setting errno, so it is copied into errno for
  // systemError.
  if (rc != 0) {
    pid_ = -1;
    errno = rc;
    return systemError("starting " + argv[0]);
  }
  return nullptr;
}

bool Child::tryReap() {
  if (reaped_) return true;
  pid_t r = waitpid(pid_, &status_, WNOHANG);
  // ECHILD means there is no such child left to wait for, so it counts as reaped.
  if (r == pid_ || (r < 0 && errno == ECHILD)) reaped_ = true;
  return reaped_;
}

// Closes stdin first so a child reading its input sees end-of-file. It then sends SIGTERM to the
// whole group (negative pid), waits up to grace, and finishes with SIGKILL and a blocking wait.
void Child::Stop(std::chrono::milliseconds grace) {
  closeFd(stdin_);
  if (pid_ <= 0 || tryReap()) return;
  kill(-pid_, SIGTERM);
  auto deadline = std::chrono::steady_clock::now() + grace;
  while (!tryReap() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPollInterval);
  }
  kill(-pid_, SIGKILL);
  while (!reaped_) {
    if (waitpid(pid_, &status_, 0) == pid_ || errno == ECHILD) reaped_ = true;
  }
}

bool Child::WaitFor(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!tryReap()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

// Returns the raw wait status for Describe; a cancellation stops the child, using grace.
int Child::Wait(const CancelToken& cancel, std::chrono::milliseconds grace) {
  while (!tryReap()) {
    if (cancel.WaitFor(kPollInterval)) {
      Stop(grace);
      break;
    }
  }
  return status_;
}

// Returns an empty string for a clean exit; exit code 2 gives "exited with status 2".
std::string Child::Describe(int status) {
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    return code == 0 ? "" : "exited with status " + std::to_string(code);
  }
  if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
  return "ended with wait status " + std::to_string(status);
}

}  // namespace quarlo::gomodel::frontendRunner
