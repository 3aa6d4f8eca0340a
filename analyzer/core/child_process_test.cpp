/*
 * Runs real /bin/sh scripts through runCommand and checks several things: the two streams are
 * captured separately, exit statuses, signals and stderr shape the error text, and the working
 * directory is used. It also checks that heavy output on both streams does not block, and that a
 * failure to start names what failed.
 */
#include "analyzer/core/child_process.h"

#include <gtest/gtest.h>

#include "analyzer/core/paths.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

// The script is a single argument to sh -c, so the shell does all the parsing. An empty dir keeps
// the test's own directory.
CommandOutput shell(const std::string& script, const std::string& dir = "") {
  return runCommand({"/bin/sh", "-c", script}, dir);
}

TEST(RunCommand, CapturesBothStreamsAndTheExitStatus) {
  struct Case {
    const char* script;
    const char* out;
    const char* err;
    const char* error;  // nullptr: success
  };
  const Case cases[] = {
      {"echo out; echo err >&2", "out\n", "err\n", nullptr},
      {"printf partial; exit 3", "partial", "", "exit status 3"},
      {"echo 'go: no module' >&2; exit 1", "", "go: no module\n", "exit status 1: go: no module"},
      {"kill -9 $$", "", "", "killed by signal 9"},
      {"read line; echo \"[$line]\"", "[]\n", "", nullptr},  // standard input is empty
  };
  for (const Case& c : cases) {
    CommandOutput result = shell(c.script);
    EXPECT_EQ(result.stdoutText, c.out) << c.script;
    EXPECT_EQ(result.stderrText, c.err) << c.script;
    if (c.error == nullptr) {
      // The streamed message is only evaluated when the expectation fails, and then result.error
      // is not null.
      EXPECT_EQ(result.error, nullptr) << c.script << ": " << result.error->Error();
    } else {
      ASSERT_NE(result.error, nullptr) << c.script;
      EXPECT_EQ(result.error->Error(), c.error);
    }
  }
}

TEST(RunCommand, RunsInTheWorkingDirectory) {
  testutil::TempDir dir;
  // pwd -P prints the path with links resolved, so the comparison holds only when absolutePath
  // gives that same form of the temporary directory.
  std::string expected = *absolutePath(dir.path().string());
  EXPECT_EQ(shell("pwd -P", expected).stdoutText, expected + "\n");
}

TEST(RunCommand, LargeOutputOnBothStreamsDoesNotBlock) {
  // Each stream gets 20000 interleaved lines of equal length, far more than a pipe buffer holds.
  // If only one pipe were read, the child would block writing the other.
  CommandOutput result =
      shell("i=0; while [ $i -lt 20000 ]; do echo out-$i; echo err-$i >&2; i=$((i+1)); done");
  ASSERT_EQ(result.error, nullptr);
  EXPECT_EQ(result.stdoutText.size(), result.stderrText.size());
  EXPECT_GT(result.stdoutText.size(), 150000u);  // far beyond a pipe buffer
  EXPECT_TRUE(result.stdoutText.ends_with("out-19999\n"));
}

TEST(RunCommand, FailureToStartNamesTheProgram) {
  testutil::TempDir dir;
  struct Case {
    std::vector<std::string> argv;
    std::string workingDir;
    std::string named;
  };
  const Case cases[] = {
      {{"/nonexistent/tool", "x"}, "", "/nonexistent/tool"},
      {{"/bin/sh", "-c", "true"}, (dir.path() / "gone").string(), "gone"},
      {{}, "", "no command"},
  };
  for (const Case& c : cases) {
    CommandOutput result = runCommand(c.argv, c.workingDir);
    ASSERT_NE(result.error, nullptr) << c.named;
    EXPECT_NE(result.error->Error().find(c.named), std::string::npos) << result.error->Error();
  }
}

}  // namespace
}  // namespace quarlo::core
