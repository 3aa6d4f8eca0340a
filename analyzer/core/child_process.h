// Running a tool such as `go` as a child process and collecting what it prints.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::core {

// CommandOutput is what a finished child process printed, and how it ended.
struct CommandOutput {
  std::string stdoutText;
  std::string stderrText;
  // nullptr when the command ran and exited with status 0; otherwise why not
  // (it could not be started, exited with another status, or was killed).
  analyzerErrors::Error error;
};

// runCommand runs argv[0] (a path, never looked up on PATH and never handed to
// a shell) with the remaining arguments, in workingDir, with this process's
// environment, and waits for it. Standard input is empty.
CommandOutput runCommand(const std::vector<std::string>& argv, const std::string& workingDir);

}  // namespace quarlo::core
