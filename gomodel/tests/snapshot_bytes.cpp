/*
 * Runs the built front end's load command on a fixture module and keeps what it writes on standard
 * output as the raw snapshot, for tests that need the bytes themselves. Standard output and
 * standard error are polled together until both are closed; error output is read and discarded.
 * The result is empty if the child cannot start or its exit status has a nonempty description.
 */
#include "gomodel/tests/snapshot_bytes.h"

#include <poll.h>
#include <unistd.h>

#include "base/process/child.h"

namespace quarlo::gomodel::tests {

std::string FrontendPath() { return std::string(QUARLO_TEST_BIN_DIR) + "/quarlo-golang-frontend"; }

std::string FixtureDir(const std::string& name) {
  return std::string(QUARLO_TEST_SOURCE_DIR) + "/gomodel/tests/testdata/" + name;
}

std::string SnapshotBytes(const std::string& moduleDir) {
  base::process::Child child;
  if (child.Start({FrontendPath(), "load", moduleDir}) != nullptr) return {};
  // Both streams are drained, so that a talkative log cannot block the child.
  std::string bytes;
  char buffer[65536];
  int fds[2] = {child.StdoutFd(), child.StderrFd()};
  while (fds[0] >= 0 || fds[1] >= 0) {
    pollfd p[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
    if (poll(p, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i] < 0 || p[i].revents == 0) continue;
      ssize_t n = ::read(fds[i], buffer, sizeof buffer);
      // A stream that reads end of file or fails is set to -1, which poll skips. The loop ends
      // once both streams are closed.
      if (n <= 0) {
        fds[i] = -1;
      } else if (i == 0) {
        bytes.append(buffer, static_cast<size_t>(n));
      }
    }
  }
  base::process::CancelToken never;
  int status = child.Wait(never, std::chrono::milliseconds(0));
  return base::process::Child::Describe(status).empty() ? bytes : std::string();
}

}  // namespace quarlo::gomodel::tests
