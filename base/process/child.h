// A child process started without a shell, in a process group of its own,
// with pipes for its three standard streams.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/errors/error.h"
#include "base/process/cancel_token.h"

namespace quarlo::base::process {

// Child is a started process. Its destructor stops and reaps it if that has
// not happened yet, so that no process outlives its Child.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  // Start runs argv[0] (a path: never looked up on PATH, never handed to a
  // shell) with argv, in workingDir unless it is empty, with this process's
  // environment. Returns an error, naming the program, when it cannot.
  errors::Error Start(const std::vector<std::string>& argv, const std::string& workingDir = "");

  // Pid is the child's process id, which is also the id of its process
  // group; -1 before a successful Start.
  pid_t Pid() const { return pid_; }
  int StdoutFd() const { return stdout_; }
  int StderrFd() const { return stderr_; }

  // CloseStdin closes the child's standard input: it reads end of file.
  void CloseStdin() { closeFd(stdin_); }

  // Stop closes the child's standard input, sends SIGTERM to its process
  // group and, if the child has not exited after grace, SIGKILL; then reaps it.
  void Stop(std::chrono::milliseconds grace);

  // WaitFor waits up to timeout for the child to exit and reports whether it
  // has (and has been reaped). Reaping a child kills whatever it left running
  // in its process group.
  bool WaitFor(std::chrono::milliseconds timeout);

  // Wait reaps the child, stopping it when cancel is set meanwhile. It
  // returns the wait status.
  int Wait(const CancelToken& cancel, std::chrono::milliseconds grace);

  // Status is the wait status of a child that has been reaped.
  int Status() const { return status_; }

  // Describe explains a wait status: "" for exit status 0.
  static std::string Describe(int status);

 private:
  bool exited();
  void reap();
  bool tryReap();
  void closeFd(int& fd);

  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  int stdin_ = -1;
  int stdout_ = -1;
  int stderr_ = -1;
};

}  // namespace quarlo::base::process
