// Running a tool such as `go` as a child process and collecting what it prints.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "base/errors/error.h"
#include "base/process/cancel_token.h"

namespace quarlo::base::process {

// CommandOutput is what a finished child process printed, and how it ended.
struct CommandOutput {
  std::string stdoutText;
  std::string stderrText;
  // nullptr when the command ran and exited with status 0; otherwise why not
  // (it could not be started, exited with another status, was killed, or was
  // stopped because cancel was set or its time ran out). An exit with another
  // status quotes standard error as ToolMessage gives it.
  errors::Error error;
};

// RunCommand runs argv[0] (a path, never looked up on PATH and never handed to
// a shell) with the remaining arguments, in workingDir unless it is empty,
// with this process's environment, in a process group of its own, and waits
// for it. Standard input is empty. When cancel is set or timeLimit passes
// first, the whole group is stopped (SIGTERM, then SIGKILL) and reaped; the
// output is what it printed until then.
CommandOutput RunCommand(const std::vector<std::string>& argv, const std::string& workingDir,
                         const CancelToken& cancel, std::chrono::milliseconds timeLimit);

}  // namespace quarlo::base::process
