/*
 * Tests the process-wide stdout mute switch with descriptor 1 pointed at a temp file. The cases
 * check that muting drops PrintStdout text and raw writes, that the document reaches the real
 * output and leaves it muted, that messages are escaped while documents are not, and that a closed
 * descriptor yields a write error. The redirect helper unmutes in its destructor, because the mute
 * state outlives each test.
 */
#include "analyzer/logger/stdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "tests/testutil/temp_dir.h"

namespace quarlo::logger {
namespace {

// stdoutToFile points file descriptor 1 at a file for its lifetime, and puts
// the test's own standard output back afterwards.
class stdoutToFile {
 public:
  explicit stdoutToFile(const std::filesystem::path& file) {
    // Flushed first so earlier buffered output goes to the old target, not to the file.
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
  ~stdoutToFile() {
    // Unmuting first moves descriptor 1 back from /dev/null to the file before the test's own
    // output is restored, and keeps the next test from starting muted.
    UnmuteStdout();
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }
  stdoutToFile(const stdoutToFile&) = delete;
  stdoutToFile& operator=(const stdoutToFile&) = delete;

 private:
  int saved_;
};

class StdoutTest : public ::testing::Test {
 protected:
  std::string captured() const { return testutil::ReadFile(file_); }

  testutil::TempDir dir_;
  std::filesystem::path file_ = dir_.path() / "stdout";
};

TEST_F(StdoutTest, MutingDropsMessagesUntilUnmuted) {
  {
    stdoutToFile redirect(file_);
    PrintStdout("one\n");
    MuteStdout();
    MuteStdout();  // a second mute must not lose the saved output
    EXPECT_TRUE(IsStdoutMuted());
    PrintStdout("dropped\n");
    UnmuteStdout();
    EXPECT_FALSE(IsStdoutMuted());
    PrintStdout("two\n");
  }
  EXPECT_EQ(captured(), "one\ntwo\n");
}

TEST_F(StdoutTest, WritesThatBypassPrintStdoutAreDiscardedToo) {
  {
    stdoutToFile redirect(file_);
    // Still buffered here, and it reaches the file because MuteStdout flushes the streams before
    // redirecting.
    std::printf("buffered before ");
    MuteStdout();
    std::printf("printf ");
    std::cout << "cout " << std::flush;
    ASSERT_EQ(::write(STDOUT_FILENO, "raw ", 4), 4);
    // Flushed while still muted, so the "printf " text goes to /dev/null.
    std::fflush(stdout);
    UnmuteStdout();
    std::printf("after");
  }
  EXPECT_EQ(captured(), "buffered before after");
}

TEST_F(StdoutTest, TheDocumentReachesTheRealOutputAndLeavesItMuted) {
  // Each iteration makes a fresh redirect, which truncates the file.
  for (bool mutedBefore : {true, false}) {
    {
      stdoutToFile redirect(file_);
      if (mutedBefore) MuteStdout();
      // Kept only in the unmuted iteration.
      PrintStdout("noise ");
      EXPECT_EQ(WriteDocumentToStdout("{\"warnings\": []}"), nullptr);
      EXPECT_TRUE(IsStdoutMuted());
      // Dropped, because writing the document left output muted.
      PrintStdout(" trailing noise");
    }
    EXPECT_EQ(captured(), mutedBefore ? "{\"warnings\": []}" : "noise {\"warnings\": []}")
        << "muted before: " << mutedBefore;
  }
}

// A message keeps its lines; what a terminal would obey is shown as escapes,
// and a document is written exactly.
TEST_F(StdoutTest, MessagesAreEscapedButTheDocumentIsNot) {
  {
    stdoutToFile redirect(file_);
    PrintStdout("1/1 Analyzing: /p/a\x1b]0;title\a.go\n\tc\xc2\x9b.go\n");
    EXPECT_EQ(WriteDocumentToStdout("{\"file\": \"\x1b\"}"), nullptr);
  }
  EXPECT_EQ(captured(),
            "1/1 Analyzing: /p/a\\x1b]0;title\\a.go\n\tc\\u009b.go\n{\"file\": \"\x1b\"}");
}

TEST_F(StdoutTest, AClosedStandardOutputIsAFailedWrite) {
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ::close(STDOUT_FILENO);
  base::errors::Error err = WriteDocumentToStdout("{}");
  // Clears the muted flag. With no saved descriptor there is nothing to restore.
  UnmuteStdout();
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "write /dev/stdout: bad file descriptor");
}

}  // namespace
}  // namespace quarlo::logger
