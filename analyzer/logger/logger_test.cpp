/*
 * Tests the file logger against a scratch state directory selected through XDG_STATE_HOME. The
 * cases cover disabled and enabled initialisation, the line format, file and directory modes,
 * truncation, racing Init calls, lines staying whole under concurrent writes, and failures to open
 * or to find the directory. Most tests build their own LoggerHolder. The process-wide common
 * logger can be initialised only once, so a single test checks it, and a death test checks its
 * failure path in a child process. The handler tests open a descriptor directly to check escaping
 * and the reporting of write errors.
 */
#include "analyzer/logger/logger.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "analyzer/logger/scoped_env_test_util.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::logger {
namespace {

namespace fs = std::filesystem;

// Appears between the base name and ".log" in every expected log file name.
constexpr char kProjProjHash[] = "05c5329";  // printf %s /home/u/proj | sha1sum

// getline stops at end of input, so a trailing newline adds no empty last element, and empty text
// gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A scratch state directory that the logger under test writes into.
class LogFileTest : public ::testing::Test {
 protected:
  // Mirrors the path ProductStateDirectory builds for the "logs" subdirectory.
  fs::path logsDir() const { return state_.path() / "Veltrix LLC" / "quarlo-golang" / "logs"; }

  testutil::TempDir state_;
  // Members are constructed in declaration order, so the directory exists before the variable
  // points at it. On destruction the variable is restored before the directory is removed.
  ScopedEnv xdg_{"XDG_STATE_HOME", state_.path().string()};
};

TEST_F(LogFileTest, DisabledLoggingCreatesNothing) {
  LoggerHolder holder;
  LoggerInit init = holder.Init("/home/u/proj", false);
  EXPECT_EQ(init.logPath, "");
  EXPECT_EQ(init.error, nullptr);
  EXPECT_TRUE(holder.Root().Discards());
  // With on a discarding root returns a discarding logger, so this Error call must create nothing.
  holder.Root().With("runtimeLocation", "here").Error("dropped");
  // Not even the logs directory may be created when logging is off.
  EXPECT_TRUE(fs::is_empty(state_.path()));
}

TEST_F(LogFileTest, EnabledLoggingWritesLinesOfTimeMessageAndAttributes) {
  LoggerHolder holder;
  // Logged before Init, so it must not be among the three lines checked below.
  holder.Root().Info("before initialisation");
  // A fixed mask of 022 makes the 0644 and 0755 checks below predictable. The old mask is restored
  // right after Init.
  const mode_t oldMask = ::umask(022);
  LoggerInit init = holder.Init("/home/u/Proj", true);
  ::umask(oldMask);
  ASSERT_EQ(init.error, nullptr) << init.error->Error();
  EXPECT_EQ(init.logPath, (logsDir() / (std::string("Proj_") + kProjProjHash + ".log")).string());

  Logger logger = holder.Root().With("runtimeLocation", "/src/analyzer/core/core.cpp");
  logger.Info("Starting the project parsing.");
  // Only the added value is written after the first attribute; the key never appears in the line.
  logger.With("ignored key", "second").Warn("two attributes");
  // An empty message leaves two spaces between the time and the attribute, which the third pattern
  // expects.
  logger.Error("");
  // Debug is below the enabled levels, so Log returns null and writes nothing.
  EXPECT_EQ(logger.Log(Level::Debug, "below Info"), nullptr);

  const std::string time = "[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}";
  EXPECT_THAT(linesOf(testutil::ReadFile(init.logPath)),
              ::testing::ElementsAre(
                  ::testing::MatchesRegex(time + " Starting the project parsing\\. "
                                                 "/src/analyzer/core/core\\.cpp"),
                  ::testing::MatchesRegex(time + " two attributes /src/analyzer/core/core\\.cpp "
                                                 "second"),
                  ::testing::MatchesRegex(time + "  /src/analyzer/core/core\\.cpp")));

  struct stat info {};
  ASSERT_EQ(::stat(init.logPath.c_str(), &info), 0);
  // Masking with 07777 keeps the permission and special bits and drops the file-type bits.
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  ASSERT_EQ(::stat(logsDir().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
}

TEST_F(LogFileTest, OpeningTruncatesTheLogOfTheSameProject) {
  const fs::path old = logsDir() / (std::string("proj_") + kProjProjHash + ".log");
  // Write takes a path relative to the temp directory, so the absolute path is made relative
  // first.
  state_.Write(old.lexically_relative(state_.path()).string(), "the previous run\n");
  LoggerHolder holder;
  LoggerInit init = holder.Init("/home/u/proj", true);
  ASSERT_EQ(init.error, nullptr);
  EXPECT_EQ(init.logPath, old.string());
  // The open truncated the previous run's text.
  EXPECT_EQ(testutil::ReadFile(old), "");
}

TEST_F(LogFileTest, OnlyTheFirstInitCountsEvenWhenCallsRace) {
  LoggerHolder holder;
  std::vector<LoggerInit> results(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i) {
    threads.emplace_back(
        [&, i] { results[i] = holder.Init("/projects/p" + std::to_string(i), i % 2 == 0); });
  }
  for (std::thread& t : threads) t.join();
  for (const LoggerInit& r : results) EXPECT_EQ(r.logPath, results[0].logPath);
  // A later call with other arguments still gets the first outcome.
  EXPECT_EQ(holder.Init("/another", true).logPath, results[0].logPath);
  // The logs directory exists only if an enabling call won.
  const size_t files = fs::exists(logsDir()) ? std::distance(fs::directory_iterator(logsDir()),
                                                             fs::directory_iterator())
                                             : 0;
  // Zero files if a disabling call won, otherwise exactly one, which shows that losing calls
  // opened nothing.
  EXPECT_EQ(files, results[0].logPath.empty() ? 0u : 1u);
}

TEST_F(LogFileTest, ConcurrentLinesStayWhole) {
  LoggerHolder holder;
  LoggerInit init = holder.Init("/home/u/proj", true);
  ASSERT_EQ(init.error, nullptr);
  constexpr int kThreads = 8;
  constexpr int kLines = 300;
  // Long lines make a torn or interleaved write likely to show.
  const std::string padding(2000, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread's attribute carries its own index, so a line can be matched back to its
      // writer.
      Logger logger = holder.Root().With("runtimeLocation", "thread" + std::to_string(t));
      for (int i = 0; i < kLines; ++i) {
        logger.Info("line " + std::to_string(t) + "." + std::to_string(i) + " " + padding);
      }
    });
  }
  for (std::thread& t : threads) t.join();

  // Group 1 is the thread index in the message, group 2 the line index, and group 3 the thread
  // index in the attribute.
  const std::regex shape(
      R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d line (\d+)\.(\d+) x{2000} thread(\d+))");
  std::set<std::string> seen;
  const std::vector<std::string> lines = linesOf(testutil::ReadFile(init.logPath));
  for (const std::string& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, shape)) << line.substr(0, 120);
    EXPECT_EQ(m[1], m[3]) << "a line carries another thread's attribute";
    seen.insert(m[1].str() + "." + m[2].str());
  }
  // With 8 threads of 300 lines each, 2400 matching lines that are also 2400 distinct ids means
  // none was lost, torn or duplicated.
  EXPECT_EQ(lines.size(), size_t{kThreads * kLines});
  EXPECT_EQ(seen.size(), size_t{kThreads * kLines});
}

TEST_F(LogFileTest, AFailureToOpenLeavesTheLoggerDiscarding) {
  const fs::path logs = logsDir();
  fs::create_directories(logs);
  // A directory where the log file should be cannot be opened for writing.
  fs::create_directories(logs / (std::string("proj_") + kProjProjHash + ".log"));
  LoggerHolder holder;
  LoggerInit init = holder.Init("/home/u/proj", true);
  ASSERT_NE(init.error, nullptr);
  // Opening a directory for writing fails with EISDIR, and the text reports it.
  EXPECT_EQ(init.error->Error(),
            "open " + (logs / (std::string("proj_") + kProjProjHash + ".log")).string() +
                ": is a directory");
  EXPECT_EQ(init.logPath, "");
  // A failed open leaves root_ null.
  EXPECT_TRUE(holder.Root().Discards());
}

TEST(LogFileErrors, UnknownHomeIsAFailure) {
  // An empty XDG_STATE_HOME counts as unset, and HOME is removed outright.
  ScopedEnv xdg("XDG_STATE_HOME", "");
  ScopedEnv home("HOME", std::nullopt);
  LoggerHolder holder;
  LoggerInit init = holder.Init("/home/u/proj", true);
  ASSERT_NE(init.error, nullptr);
  EXPECT_EQ(init.error->Error(),
            "cannot find the state directory: neither $XDG_STATE_HOME nor $HOME is set");
  EXPECT_EQ(init.logPath, "");
}

// A log is read on a terminal: a name's control characters are escaped in
// the message and in the attributes, while a message keeps its own lines.
TEST(QuarloLogHandler, EscapesControlCharactersButKeepsLines) {
  testutil::TempDir dir;
  const std::string path = dir.Write("escaped.log", "").string();
  // Write already created the empty file, so no O_CREAT or O_TRUNC is needed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  auto handler = QuarloLogHandler::NewRoot(std::make_shared<LogFile>(fd, path));
  Logger logger = Logger(handler).With("runtimeLocation", "/src/a\rb.cpp");
  ASSERT_EQ(logger.Log(Level::Info, "Analyzing: /p/a\x1b[31m.go\n\tnext line \xff"), nullptr);
  std::string written = testutil::ReadFile(path);
  // ESC, the 0xff byte and the \r in the attribute appear as escapes, while the message's own \n
  // and \t are kept. The record ends with one newline.
  EXPECT_THAT(written, ::testing::EndsWith(" Analyzing: /p/a\\x1b[31m.go\n\tnext line \\xff "
                                           "/src/a\\rb.cpp\n"));
}

TEST(QuarloLogHandler, AFailedWriteIsReturned) {
  testutil::TempDir dir;
  const std::string path = dir.Write("read-only.log", "").string();
  // A read-only descriptor makes the handler's write fail with EBADF, which Log returns to its
  // caller.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  auto handler = QuarloLogHandler::NewRoot(std::make_shared<LogFile>(fd, path));
  base::errors::Error err = Logger(handler).Log(Level::Error, "lost");
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "write " + path + ": bad file descriptor");
}

// The process's own common logger can be initialised only once per process,
// so everything about it is checked in this one test.
TEST(CommonLogger, WritesThroughTheProcessLogWithTheCallersFile) {
  testutil::TempDir state;
  ScopedEnv xdg("XDG_STATE_HOME", state.path().string());
  // The holder is not initialised yet, so this record is dropped, as the single-line check below
  // confirms.
  CommonLogger().Info("dropped before initialisation");
  LoggerInit init = InitQuarloLoggers("/home/u/proj", true);
  ASSERT_EQ(init.error, nullptr) << init.error->Error();
  CommonLogger().Warn("kept");
  // A disabling call after the first still returns the first path, since Init runs once per
  // process.
  EXPECT_EQ(InitQuarloLoggers("/elsewhere", false).logPath, init.logPath);
  EXPECT_EQ(InitCommonLogger("/elsewhere", true).logPath, init.logPath);

  const std::vector<std::string> lines = linesOf(testutil::ReadFile(init.logPath));
  ASSERT_EQ(lines.size(), 1u);
  // __FILE__ here names this test file, the same file that CommonLogger's defaulted argument
  // captured at the call site.
  EXPECT_THAT(lines[0], ::testing::EndsWith(std::string(" kept ") + __FILE__));
}

// The process's common logger is fresh only in a new process, which the
// threadsafe death-test style provides.
TEST(InitQuarloLoggersDeathTest, WordsItsFailureForTheUser) {
  // The threadsafe style re-runs the test binary in the child, so the child's process holder
  // starts uninitialised.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::setenv("XDG_STATE_HOME", "", 1);
        ::unsetenv("HOME");
        LoggerInit init = InitQuarloLoggers("/home/u/proj", true);
        std::fprintf(stderr, "[%s]", init.error ? init.error->Error().c_str() : "no error");
        std::exit(init.logPath.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "\\[Failed to initialize the logger: cannot find the state directory: neither "
      "\\$XDG_STATE_HOME nor \\$HOME is set\\]");
}

}  // namespace
}  // namespace quarlo::logger
