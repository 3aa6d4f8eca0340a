#include "tests/testutil/process.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace quarlo::testutil {
namespace {

std::string envOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// dropReadOverride removes from the bounding set the capabilities that let
// root pass permission checks on reading files and searching directories,
// so that a program it then runs does not get them either.
bool dropReadOverride() {
  if (geteuid() != 0) return true;  // no one else has them
  return prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 &&
         prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0;
}

bool holdsAll(const std::string& text, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    if (text.find(part) == std::string::npos) return false;
  }
  return true;
}

// interrupter sends the child its interrupt signal once, when the output
// holds every awaited text or when the awaited time has passed.
class interrupter {
 public:
  interrupter(pid_t pid, const ProcessOptions& options)
      : pid_(pid),
        options_(options),
        deadline_(std::chrono::steady_clock::now() + options.interruptAfter),
        pending_(!options.interruptOnOutput.empty() || options.interruptAfter.count() > 0) {}

  // PollTimeout is how long poll may wait, in milliseconds (-1: for ever).
  int PollTimeout() const {
    if (!pending_ || options_.interruptAfter.count() <= 0) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
  }

  // Check interrupts the child when its moment has come.
  void Check(const std::string& out) {
    if (!pending_) return;
    bool due = options_.interruptAfter.count() > 0 ? std::chrono::steady_clock::now() >= deadline_
                                                   : holdsAll(out, options_.interruptOnOutput);
    if (!due) return;
    kill(pid_, options_.interruptSignal);
    pending_ = false;
  }

 private:
  pid_t pid_;
  const ProcessOptions& options_;
  std::chrono::steady_clock::time_point deadline_;
  bool pending_;
};

// pumpPipes writes input to inFd and reads outFd/errFd until both are closed,
// interrupting the child on the way when it is asked to.
void pumpPipes(int inFd, int outFd, int errFd, const std::string& input, interrupter& interrupt,
               ProcessResult& result) {
  size_t written = 0;
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  }
  char buffer[65536];
  while (outFd >= 0 || errFd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
    if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    int ready = poll(fds, n, interrupt.PollTimeout());
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    interrupt.Check(result.out);
    for (int i = 0; ready > 0 && i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inFd) {
        ssize_t w = write(inFd, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        if (w < 0 || written == input.size()) {
          close(inFd);
          inFd = -1;
        }
        continue;
      }
      ssize_t r = read(fds[i].fd, buffer, sizeof buffer);
      if (r > 0) {
        (fds[i].fd == outFd ? result.out : result.err).append(buffer, static_cast<size_t>(r));
        interrupt.Check(result.out);
      } else {
        close(fds[i].fd);
        (fds[i].fd == outFd ? outFd : errFd) = -1;
      }
    }
  }
  if (inFd >= 0) close(inFd);
}

// procStat is what /proc/PID/stat says of one process that is still running.
struct procStat {
  int pid = 0;
  int group = 0;
};

// readProcStat reads /proc/PID/stat, "pid (comm) state ppid pgrp ...", where
// comm may hold blanks and parentheses; nothing for a process that has
// exited, whether or not it has been reaped.
std::optional<procStat> readProcStat(const std::filesystem::path& dir, int pid) {
  std::ifstream in(dir / "stat");
  std::string stat;
  if (!std::getline(in, stat)) return std::nullopt;
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  char state = 0;
  int ppid = 0, group = 0;
  if (!(fields >> state >> ppid >> group) || state == 'Z' || state == 'X') return std::nullopt;
  return procStat{pid, group};
}

std::vector<int> liveMembersNow(int pgid) {
  std::vector<int> members;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::optional<procStat> stat = readProcStat(entry.path(), std::stoi(name));
    if (stat && stat->group == pgid) members.push_back(stat->pid);
  }
  return members;
}

std::vector<int> liveAmongNow(const std::vector<int>& pids) {
  std::vector<int> live;
  for (int pid : pids) {
    if (readProcStat("/proc/" + std::to_string(pid), pid)) live.push_back(pid);
  }
  return live;
}

// waitUntilNoneLive calls live until it returns nothing or a few seconds
// have passed, and returns its last answer.
std::vector<int> waitUntilNoneLive(const std::function<std::vector<int>()>& live) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::vector<int> found = live();
  while (!found.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    found = live();
  }
  return found;
}

}  // namespace

StartedProcess StartProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  signal(SIGPIPE, SIG_IGN);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (!options.workingDir.empty() && chdir(options.workingDir.c_str()) != 0) _exit(126);
    if (options.withoutReadOverride && !dropReadOverride()) _exit(kCannotDropReadOverride);
    for (const auto& name : options.unsetEnv) unsetenv(name.c_str());
    for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execve(args[0], args.data(), environ);
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  return {pid, in[1], out[0], err[0]};
}

int WaitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  StartedProcess started = StartProcess(argv, options);
  pid_t pid = started.pid;
  ProcessResult result;
  interrupter interrupt(pid, options);
  pumpPipes(started.stdinFd, started.stdoutFd, started.stderrFd, options.stdinText, interrupt,
            result);
  result.exitCode = WaitForExit(pid);
  return result;
}

std::vector<int> LiveGroupMembers(int pgid) {
  return waitUntilNoneLive([pgid] { return liveMembersNow(pgid); });
}

std::vector<int> LiveProcesses(const std::vector<int>& pids) {
  return waitUntilNoneLive([&pids] { return liveAmongNow(pids); });
}

std::map<std::string, std::string> IsolatedHome(const std::string& dir) {
  return {{"HOME", dir + "/home"},
          {"XDG_CONFIG_HOME", dir + "/config"},
          {"XDG_STATE_HOME", dir + "/state"},
          {"XDG_CACHE_HOME", dir + "/cache"}};
}

std::string BinPath(const std::string& name) {
  return envOr("QUARLO_BIN_DIR", QUARLO_TEST_BIN_DIR) + "/" + name;
}

std::string SourcePath(const std::string& relative) {
  return envOr("QUARLO_SOURCE_DIR", QUARLO_TEST_SOURCE_DIR) + "/" + relative;
}

}  // namespace quarlo::testutil
