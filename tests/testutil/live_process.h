// A child process that a test talks to while it runs, line by line.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/testutil/process.h"

namespace quarlo::testutil {

// LiveProcess runs argv[0] (a path) with options' directory and environment
// (its stdinText and interrupts are not used) and lets the test write to its
// standard input and read its standard output one line at a time, while its
// standard error is collected on the side. The destructor kills a child that
// is still running.
class LiveProcess {
 public:
  LiveProcess(const std::vector<std::string>& argv, const ProcessOptions& options);
  ~LiveProcess();
  LiveProcess(const LiveProcess&) = delete;
  LiveProcess& operator=(const LiveProcess&) = delete;

  int Pid() const { return started_.pid; }

  // Write sends text to the child's standard input; false when it cannot.
  bool Write(std::string_view text);
  void CloseInput();

  // ReadLine returns the next line of standard output without its line feed,
  // or nothing at the end of the output or when timeout passes first.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

  // Signal sends sig to the child.
  void Signal(int sig);

  // Wait reads the rest of the output into RestOfOutput's lines and reaps the
  // child; it returns the exit code, or nothing when timeout passes first
  // (the destructor then kills the child).
  std::optional<int> Wait(std::chrono::milliseconds timeout);

  // RestOfOutput is the lines that Wait read.
  const std::vector<std::string>& RestOfOutput() const { return rest_; }
  // Stderr is what the child wrote to standard error so far.
  const std::string& Stderr() const { return err_; }

 private:
  // pump waits for output until deadline; false at the deadline.
  bool pump(std::chrono::steady_clock::time_point deadline);
  std::optional<std::string> takeLine();

  StartedProcess started_;
  std::string out_;  // output not yet returned
  std::string err_;
  std::vector<std::string> rest_;
  bool reaped_ = false;
};

}  // namespace quarlo::testutil
