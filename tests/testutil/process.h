// Running a built binary from a test and capturing what it prints.
#pragma once

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <vector>

namespace quarlo::testutil {

// ProcessResult is what one finished child process left behind.
struct ProcessResult {
  int exitCode = -1;  // the exit status, or 128 + signal number when killed
  std::string out;    // everything written to standard output
  std::string err;    // everything written to standard error
};

// ProcessOptions adjusts how RunProcess starts the child.
struct ProcessOptions {
  std::string workingDir;                  // empty: the test's own
  std::map<std::string, std::string> env;  // variables set on top of the test's environment
  std::vector<std::string> unsetEnv;       // variables removed from the environment
  std::string stdinText;                   // written to the child's standard input, then closed
  // When not empty: the child gets interruptSignal, once, as soon as its
  // standard output holds each of these texts.
  std::vector<std::string> interruptOnOutput;
  // When positive: the child gets interruptSignal, once, this long after it
  // started (for a child that hangs before printing anything).
  std::chrono::milliseconds interruptAfter{0};
  int interruptSignal = SIGINT;
  // withoutReadOverride makes permission bits hold for a child of root too:
  // the capabilities that let root read any file are dropped for it. A child
  // that cannot drop them exits with kCannotDropReadOverride.
  bool withoutReadOverride = false;
};

// IsolatedHome is the environment of a child whose home, configuration and
// state directories lie below dir, apart from the user's own.
std::map<std::string, std::string> IsolatedHome(const std::string& dir);

// kCannotDropReadOverride is the exit code of a child that was to run
// without the read override and could not drop it.
inline constexpr int kCannotDropReadOverride = 125;

// StartedProcess is a child just started, with the test's ends of the pipes
// of its three standard streams.
struct StartedProcess {
  int pid = -1;
  int stdinFd = -1;
  int stdoutFd = -1;
  int stderrFd = -1;
};

// StartProcess starts argv[0] (a path) as RunProcess does and returns at
// once; stdinText and the interrupts of options are left to the caller.
StartedProcess StartProcess(const std::vector<std::string>& argv, const ProcessOptions& options);

// WaitForExit reaps pid and returns its exit code as ProcessResult has it.
int WaitForExit(int pid);

// RunProcess runs argv[0] (a path) with the given arguments and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// LiveGroupMembers returns the processes of the process group pgid that are
// still running, waiting up to a few seconds for killed ones to finish dying;
// exited processes that nobody has reaped yet do not count.
std::vector<int> LiveGroupMembers(int pgid);

// LiveProcesses returns those of pids that are still running, waiting the
// same way as LiveGroupMembers.
std::vector<int> LiveProcesses(const std::vector<int>& pids);

// BinPath returns the path of a built executable such as "quarlo-golang".
std::string BinPath(const std::string& name);

// SourcePath returns a path inside the source tree, e.g. SourcePath("examples").
std::string SourcePath(const std::string& relative);

}  // namespace quarlo::testutil
