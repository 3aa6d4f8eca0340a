/*
 * Points descriptor 2 at a temp file around one PrintStderr call, to check that control characters
 * are escaped while line feeds pass through unchanged.
 */
#include "analyzer/logger/stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/testutil/temp_dir.h"

namespace quarlo::logger {
namespace {

TEST(PrintStderr, EscapesControlCharactersButKeepsLines) {
  testutil::TempDir dir;
  const std::string path = (dir.path() / "stderr").string();
  // Flushed before the swap, so text already buffered in the C stream does not land in the
  // captured file.
  std::fflush(stderr);
  // The duplicate is used to put the real standard error back after the call.
  const int saved = ::dup(STDERR_FILENO);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
  PrintStderr("Failed to read file: /p/a\x1b[2J.go:\nopen /p/a\x1b[2J.go: permission denied\n");
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  EXPECT_EQ(testutil::ReadFile(path),
            "Failed to read file: /p/a\\x1b[2J.go:\nopen /p/a\\x1b[2J.go: permission denied\n");
}

}  // namespace
}  // namespace quarlo::logger
