// The front-end child process: started without a shell in a process group of
// its own, with pipes for its three standard streams.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/errors/error.h"
#include "gomodel/frontendRunner/cancel_token.h"

namespace quarlo::gomodel::frontendRunner {

// Child is a started process. Its destructor stops and reaps it if that has
// not happened yet, so that no process outlives its Child.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  // Start runs argv[0] (a path) with argv. Returns an error when it cannot.
  base::errors::Error Start(const std::vector<std::string>& argv);

  int StdoutFd() const { return stdout_; }
  int StderrFd() const { return stderr_; }

  // Stop closes the child's standard input, sends SIGTERM to its process
  // group and, if it has not exited after grace, SIGKILL; then reaps it.
  void Stop(std::chrono::milliseconds grace);

  // WaitFor waits up to timeout for the child to exit and reports whether it
  // has (and has been reaped).
  bool WaitFor(std::chrono::milliseconds timeout);

  // Wait reaps the child, stopping it when cancel is set meanwhile. It
  // returns the wait status.
  int Wait(const CancelToken& cancel, std::chrono::milliseconds grace);

  // Describe explains a wait status: "" for exit status 0.
  static std::string Describe(int status);

 private:
  bool tryReap();
  void closeFd(int& fd);

  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  int stdin_ = -1;
  int stdout_ = -1;
  int stderr_ = -1;
};

}  // namespace quarlo::gomodel::frontendRunner
