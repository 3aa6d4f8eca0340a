/*
 * Runs scripts through /bin/sh to check RunCommand: captured streams and exit texts, the working
 * directory, heavy output on both pipes, failures to start, stopping on cancel and at the time
 * limit, a token cancelled in advance, and grandchildren in groups of their own. Whether a process
 * survived is read from /proc.
 */
#include "base/process/run_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::base::process {
namespace {

using std::chrono::milliseconds;

// One minute is far beyond any script here, so a case with this limit ends only by itself or by
// cancel.
constexpr milliseconds kGenerousLimit = std::chrono::minutes(1);

CommandOutput shell(const std::string& script, const std::string& dir = "") {
  CancelToken never;
  return RunCommand({"/bin/sh", "-c", script}, dir, never, kGenerousLimit);
}

TEST(RunCommand, CapturesBothStreamsAndTheExitStatus) {
  struct Case {
    const char* script;
    const char* out;
    const char* err;
    const char* error;  // nullptr: success
  };
  // The go.mod case expects the trailing blank lines to be dropped from the error text. The escape
  // case expects escapes in the error while stderrText keeps the raw bytes.
  const Case cases[] = {
      {"echo out; echo err >&2", "out\n", "err\n", nullptr},
      {"printf partial; exit 3", "partial", "", "exit status 3"},
      {"echo 'go: no module' >&2; exit 1", "", "go: no module\n", "exit status 1: go: no module"},
      {"printf 'go: errors parsing go.mod:\\ngo.mod:7: syntax error\\n\\thint\\n\\n' >&2; exit 1",
       "", "go: errors parsing go.mod:\ngo.mod:7: syntax error\n\thint\n\n",
       "exit status 1: go: errors parsing go.mod:\ngo.mod:7: syntax error\n\thint"},
      {"printf 'bad \\033[2J\\r\\377' >&2; exit 1", "", "bad \033[2J\r\377",
       "exit status 1: bad \\x1b[2J\\r\\xff"},
      {"kill -9 $$", "", "", "killed by signal 9"},
      {"read line; echo \"[$line]\"", "[]\n", "", nullptr},  // standard input is empty
  };
  for (const Case& c : cases) {
    CommandOutput result = shell(c.script);
    EXPECT_EQ(result.stdoutText, c.out) << c.script;
    EXPECT_EQ(result.stderrText, c.err) << c.script;
    if (c.error == nullptr) {
      // The message dereferences error, but it is built only when the expectation fails, which is
      // when error is not null.
      EXPECT_EQ(result.error, nullptr) << c.script << ": " << result.error->Error();
    } else {
      ASSERT_NE(result.error, nullptr) << c.script;
      EXPECT_EQ(result.error->Error(), c.error);
    }
  }
}

TEST(RunCommand, TheErrorHoldsABoundedPartOfALongStandardError) {
  CommandOutput result = shell("head -c 1000000 /dev/zero | tr '\\0' 'e' >&2; exit 1");
  EXPECT_EQ(result.stderrText.size(), 1000000u);
  ASSERT_NE(result.error, nullptr);
  std::string text = result.error->Error();
  EXPECT_TRUE(text.starts_with("exit status 1: eeee")) << text.substr(0, 100);
  // The full million bytes stay in stderrText and only the error text is cut; the 4200 bound
  // leaves room for the status prefix and the marker.
  EXPECT_TRUE(text.ends_with("[cut after 4096 bytes]")) << text.substr(text.size() - 100);
  EXPECT_LT(text.size(), 4200u);
}

TEST(RunCommand, RunsInTheWorkingDirectory) {
  testutil::TempDir dir;
  // pwd -P prints the path with symlinks resolved, so the expected text is the canonical form of
  // the temporary directory.
  std::string expected = std::filesystem::canonical(dir.path()).string();
  EXPECT_EQ(shell("pwd -P", expected).stdoutText, expected + "\n");
}

TEST(RunCommand, LargeOutputOnBothStreamsDoesNotBlock) {
  // Writing to both streams in turn stalls the script once either pipe fills unread.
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
  // The three cases fail at three stages: a program that does not exist, a working directory that
  // does not exist, and an empty argv that never reaches a spawn.
  const Case cases[] = {
      {{"/nonexistent/tool", "x"}, "", "/nonexistent/tool"},
      {{"/bin/sh", "-c", "true"}, (dir.path() / "gone").string(), "gone"},
      {{}, "", "no command"},
  };
  for (const Case& c : cases) {
    CancelToken never;
    CommandOutput result = RunCommand(c.argv, c.workingDir, never, kGenerousLimit);
    ASSERT_NE(result.error, nullptr) << c.named;
    EXPECT_NE(result.error->Error().find(c.named), std::string::npos) << result.error->Error();
  }
}

// Each script prints the id of its process group ($$: the shell leads the
// group) before it sleeps, so that the test can look for what is left of it.
TEST(RunCommand, StopsTheWholeGroupOnCancelAndAtTheTimeLimit) {
  struct Case {
    const char* name;
    const char* script;
    bool cancel;  // otherwise the time limit stops it
    const char* error;
  };
  // In the output-closed case draining ends early, so the deadline must be caught while awaiting
  // exit. In the SIGTERM-ignored case, Stop waits out its two-second grace before the kill.
  const Case cases[] = {
      {"sleep, cancelled", "echo $$; exec /bin/sleep 30", true, "'/bin/sh' was cancelled"},
      {"sleep in the background, cancelled", "/bin/sleep 30 & echo $$; wait", true,
       "'/bin/sh' was cancelled"},
      {"sleep, time limit", "echo $$; exec /bin/sleep 30", false,
       "'/bin/sh' did not finish within 300ms"},
      {"output closed, time limit", "echo $$; exec >&- 2>&-; /bin/sleep 30", false,
       "'/bin/sh' did not finish within 300ms"},
      {"SIGTERM ignored, time limit", "trap '' TERM; echo $$; /bin/sleep 30", false,
       "'/bin/sh' did not finish within 300ms"},
  };
  for (const Case& c : cases) {
    CancelToken cancel;
    // A cancelling case sets the token after the same 300 ms the other cases use as their limit,
    // so all cases share the timing checks below.
    std::thread canceller([&] {
      if (!c.cancel) return;
      std::this_thread::sleep_for(milliseconds(300));
      cancel.Cancel();
    });
    auto start = std::chrono::steady_clock::now();
    CommandOutput result = RunCommand({"/bin/sh", "-c", c.script}, "", cancel,
                                      c.cancel ? kGenerousLimit : milliseconds(300));
    auto took = std::chrono::steady_clock::now() - start;
    canceller.join();
    ASSERT_NE(result.error, nullptr) << c.name;
    EXPECT_EQ(result.error->Error(), c.error) << c.name;
    EXPECT_GE(took, milliseconds(300)) << c.name;
    EXPECT_LT(took, std::chrono::seconds(10)) << c.name;
    const int group = std::atoi(result.stdoutText.c_str());
    ASSERT_GT(group, 0) << c.name << ": " << result.stdoutText;
    // The shell led the group, so nothing of it, background sleep included, may be left once
    // RunCommand returns.
    EXPECT_EQ(testutil::LiveGroupMembers(group), std::vector<int>{}) << c.name;
  }
}

TEST(RunCommand, ACancelledTokenStartsNothing) {
  testutil::TempDir dir;
  CancelToken cancel;
  cancel.Cancel();
  std::string marker = (dir.path() / "ran").string();
  CommandOutput result =
      RunCommand({"/bin/sh", "-c", "touch " + marker}, "", cancel, kGenerousLimit);
  ASSERT_NE(result.error, nullptr);
  EXPECT_EQ(result.error->Error(), "'/bin/sh' was cancelled");
  // The missing marker shows that no process ran at all, not merely that one was stopped.
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(CancelToken, WaitForWakesOnCancel) {
  CancelToken token;
  EXPECT_FALSE(token.WaitFor(milliseconds(1)));
  std::thread t([&token] { token.Cancel(); });
  EXPECT_TRUE(token.WaitFor(std::chrono::seconds(10)));
  t.join();
  EXPECT_TRUE(token.IsCancelled());
}

// alive reports whether pid is a process that has not exited.
bool alive(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The state letter follows the command name, which sits in parentheses and may itself hold a
  // ')', so the last ')' is the one searched for. A zombie (state Z) counts as exited, and an
  // unreadable file leaves text empty and reads as not alive.
  size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// The go command puts its children in process groups of their own; when the
// child that started it dies or is stopped, they must go too.
TEST(RunCommand, StopsGrandchildrenInGroupsOfTheirOwn) {
  if (access("/usr/bin/perl", X_OK) != 0) GTEST_SKIP() << "needs /usr/bin/perl to make a group";
  testutil::TempDir dir;
  std::string pids = (dir.path() / "pids").string();
  struct stopCase {
    const char* name;
    std::string tail;  // how the child ends after starting the grandchild
    milliseconds limit;
  };
  // In the first case the shell waits on perl until the limit stops it. In the second, the shell
  // kills itself while perl still holds the output pipes; the pipes fall idle, the exited shell is
  // reaped, and that reaping must end perl.
  const stopCase cases[] = {
      {"time limit", "wait", milliseconds(500)},
      {"child killed", "kill -9 $$", kGenerousLimit},
  };
  for (const stopCase& c : cases) {
    CancelToken never;
    // The 0.2 s pause lets perl call setpgrp before the script records perl's pid, perl's process
    // group (the fifth field of its stat) and the shell's pid.
    std::string script =
        "perl -e 'setpgrp(0, 0); sleep 300' & sleep 0.2; echo \"$! $(cut -d' ' -f5 /proc/$!/stat) "
        "$$\" > " +
        pids + "; " + c.tail;
    RunCommand({"/bin/sh", "-c", script}, "", never, c.limit);
    std::ifstream in(pids);
    int grandchild = 0, group = 0, child = 0;
    ASSERT_TRUE(in >> grandchild >> group >> child) << c.name;
    // This checks the setup, not RunCommand: without a separate group the case would prove
    // nothing.
    EXPECT_EQ(group, grandchild) << c.name << ": the grandchild was not in a group of its own";
    EXPECT_NE(group, child) << c.name;
    // A killed process does not vanish at once, so its survival is polled for up to five seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (alive(grandchild) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    EXPECT_FALSE(alive(grandchild)) << c.name << ": the grandchild outlived the command";
    if (alive(grandchild)) kill(grandchild, SIGKILL);
  }
}

}  // namespace
}  // namespace quarlo::base::process
