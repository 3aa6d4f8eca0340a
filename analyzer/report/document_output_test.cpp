/*
 * Tests for writing and pre-checking report destinations, run against real files in a temporary
 * directory. Each WriteDocument test writes to one kind of target and then checks three things:
 * the content, the mode, and that no stray files are left. The targets are a new file, a longer
 * old file, a symlink, a missing or directory path, a write cut short by a file-size limit, a pipe
 * and /dev/stdout. The CheckDocumentPath tests run a table of paths and then confirm that nothing
 * in the directory changed. StdoutToFile points descriptor 1 at a file so that output to standard
 * output can be read back.
 */
#include "analyzer/report/document_output.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "analyzer/logger/stdout.h"
#include "analyzer/report/report.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::report {
namespace {

namespace fs = std::filesystem;

// Names come in directory_iterator order, which is unspecified, so callers compare against a
// single expected name or sort first.
std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// The mask drops the file-type bits and keeps the permission, setuid, setgid and sticky bits. If
// stat fails, the test is marked failed and the zeroed st yields 0.
mode_t permissions(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST(WriteDocument, CreatesAFileWithMode0644AndNoLeftovers) {
  testutil::TempDir dir;
  const fs::path path = dir.path() / "Veltrix.json";
  ASSERT_EQ(WriteDocument(path.string(), "{}"), nullptr);
  EXPECT_EQ(testutil::ReadFile(path), "{}");
  EXPECT_EQ(permissions(path), 0644u);
  // A lone entry shows that no temporary file was left beside the target.
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"Veltrix.json"});
}

TEST(WriteDocument, FileNameAtTheLengthLimit) {
  testutil::TempDir dir;
  // The name is 250 + 5 = 255 characters, the longest most Linux file systems accept; the write
  // must succeed even though the temporary file beside it has to fit the same limit.
  const std::string name = std::string(250, 'r') + ".json";
  ASSERT_EQ(WriteDocument((dir.path() / name).string(), "{}"), nullptr);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{name});
}

TEST(WriteDocument, ReplacesALongerOldFile) {
  testutil::TempDir dir;
  // The old file is 1000 bytes with mode 0600. Reading exactly "new" back shows no old tail
  // survived, and 0644 shows the old mode was not kept.
  const fs::path path = dir.Write("r.json", std::string(1000, 'x'));
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(WriteDocument(path.string(), "new"), nullptr);
  EXPECT_EQ(testutil::ReadFile(path), "new");
  EXPECT_EQ(permissions(path), 0644u);
}

// Replacing the path itself would turn the link into a regular file; the write must instead land
// in the target the link points to.
TEST(WriteDocument, ReplacesTheTargetOfASymlinkAndKeepsTheLink) {
  testutil::TempDir dir;
  const fs::path real = dir.Write("real/r.json", "old");
  const fs::path link = dir.path() / "link.json";
  fs::create_symlink(real, link);
  ASSERT_EQ(WriteDocument(link.string(), "new"), nullptr);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(testutil::ReadFile(real), "new");
}

TEST(WriteDocument, FailuresNameThePathAndCreateNothing) {
  testutil::TempDir dir;
  const fs::path missing = dir.path() / "no" / "r.json";
  analyzerErrors::Error err = WriteDocument(missing.string(), "{}");
  ASSERT_NE(err, nullptr);
  // Failures report the path as given, prefixed with the failing operation. IsNotExist must also
  // see the cause through a WrapError layer.
  EXPECT_EQ(err->Error(), "open " + missing.string() + ": no such file or directory");
  EXPECT_TRUE(IsNotExist(err));
  EXPECT_TRUE(IsNotExist(analyzerErrors::WrapError("saving: ", err)));

  const fs::path subdir = dir.path() / "sub";
  fs::create_directory(subdir);
  err = WriteDocument(subdir.string(), "{}");
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "open " + subdir.string() + ": is a directory");
  EXPECT_FALSE(IsNotExist(err));
  EXPECT_TRUE(fs::is_directory(subdir));
  // The directory is left as it was, and no temporary file appears next to it.
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"sub"});
}

// A write that fails halfway, here because the file-size limit is reached,
// must leave the previous report as it was.
TEST(WriteDocument, FailedWriteLeavesTheOldFileIntact) {
  testutil::TempDir dir;
  const fs::path path = dir.Write("r.json", "old report");
  // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of killing the
  // process. The 4096-byte soft limit is far below the 100000-byte document, so the write stops
  // partway.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  analyzerErrors::Error err = WriteDocument(path.string(), std::string(100000, 'x'));
  // The limit is restored before any ASSERT, because a failing ASSERT returns early and would
  // otherwise leave the lowered limit for later tests.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "write " + path.string() + ": file too large");
  EXPECT_EQ(testutil::ReadFile(path), "old report");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"r.json"});
}

// Something other than a regular file is written in place, never replaced.
TEST(WriteDocument, WritesIntoAPipeInPlace) {
  testutil::TempDir dir;
  const fs::path fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for reading blocks until a writer opens it, so the reader must run on its own
  // thread. It sees end of input only once WriteDocument closes its end.
  std::thread reader([&] {
    std::ifstream in(fifo);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  analyzerErrors::Error err = WriteDocument(fifo.string(), "{\n}");
  reader.join();
  // The streamed message is evaluated only when the assertion fails, which is exactly when err is
  // non-null.
  ASSERT_EQ(err, nullptr) << err->Error();
  EXPECT_EQ(received, "{\n}");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// StdoutToFile sends file descriptor 1 to a file for as long as it lives.
class StdoutToFile {
 public:
  // The dup keeps the original standard output for the destructor. Flushing stdout first sends
  // earlier buffered output to the old destination.
  explicit StdoutToFile(const fs::path& path) : saved_(::dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    // O_TRUNC empties the file on each construction, which matters when one file is reused.
    // O_APPEND makes writes through descriptor 1 land at the end even after another descriptor has
    // written to the same file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
  // Both the iostream and stdio buffers are flushed so their output reaches the file before
  // descriptor 1 is switched back.
  ~StdoutToFile() {
    std::cout.flush();
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

// /dev/stdout resolves to the regular file standard output goes to; that file
// must be written in place, or later output would go to a file that no longer
// has a name.
TEST(WriteDocument, DescriptorPathsAreWrittenInPlace) {
  // WriteDocument reopens the file behind /dev/stdout with its own offset and writes "{}" at its
  // start; the O_APPEND descriptor 1 then adds "tail" after it. If the file had been replaced,
  // "tail" would go to the unnamed old file and captured would hold only "{}".
  testutil::TempDir dir;
  const fs::path captured = dir.path() / "stdout";
  analyzerErrors::Error err;
  {
    StdoutToFile redirect(captured);
    err = WriteDocument("/dev/stdout", "{}");
    ASSERT_EQ(::write(STDOUT_FILENO, "tail", 4), 4);
  }
  EXPECT_EQ(err, nullptr);
  EXPECT_EQ(testutil::ReadFile(captured), "{}tail");
}

// refusesNewFiles says whether no file can be created in dir, which for root
// holds only where the file system itself refuses.
bool refusesNewFiles(const fs::path& dir) {
  const fs::path probe = dir / "quarlo-probe";
  // O_EXCL keeps an existing file of the probe's name from being opened and then unlinked; any
  // open failure, including that collision, counts as refusal.
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return true;
  ::close(fd);
  ::unlink(probe.c_str());
  return false;
}

TEST(CheckDocumentPath, TriesTheWriteAndLeavesNothingBehind) {
  testutil::TempDir dir;
  const fs::path old = dir.Write("old.json", "old report");
  fs::create_directory(dir.path() / "sub");
  const fs::path fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(old, dir.path() / "link.json");
  // Every case that fails is expected to fail at "open". The fifo has no reader, so passing shows
  // CheckDocumentPath never opened it for writing, which would block or fail here.
  struct {
    std::string path;
    std::string error;  // empty: the document could be written there
  } cases[] = {
      {"-", ""},
      {(dir.path() / "new.json").string(), ""},
      {old.string(), ""},
      {(dir.path() / "link.json").string(), ""},
      {fifo.string(), ""},  // a reader may come later; opening it now would end its input
      {"/dev/null", ""},
      {"/dev/full", ""},  // refuses only what is written, which the write finds out
      {(dir.path() / std::string(250, 'r')).string() + ".json", ""},
      {(dir.path() / std::string(300, 'r')).string() + ".json", "file name too long"},
      {(dir.path() / "no" / "r.json").string(), "no such file or directory"},
      {(old / "r.json").string(), "not a directory"},
      {(dir.path() / "sub").string(), "is a directory"},
      {"", "no such file or directory"},
  };
  for (const auto& c : cases) {
    analyzerErrors::Error err = CheckDocumentPath(c.path);
    if (c.error.empty()) {
      // err->Error() runs only when the expectation fails, that is, when err is non-null.
      EXPECT_EQ(err, nullptr) << c.path << ": " << err->Error();
    } else {
      ASSERT_NE(err, nullptr) << c.path;
      EXPECT_EQ(err->Error(), "open " + c.path + ": " + c.error);
    }
  }
  EXPECT_EQ(testutil::ReadFile(old), "old report");
  std::vector<std::string> left = entries(dir.path());
  std::sort(left.begin(), left.end());
  // Only the four entries made above remain: new.json was not created, no temporary file is left
  // behind, and the link and pipe are intact.
  EXPECT_EQ(left, (std::vector<std::string>{"link.json", "old.json", "pipe", "sub"}));
}

TEST(CheckDocumentPath, ADirectoryThatRefusesNewFilesIsFound) {
  testutil::TempDir dir;
  const fs::path readOnly = dir.path() / "read-only";
  fs::create_directory(readOnly);
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  // Root ignores directory permission bits, so when the read-only directory still accepts files
  // the test falls back to /sys. It is skipped if /sys accepts them too.
  fs::path refusing = refusesNewFiles(readOnly) ? readOnly : fs::path("/sys");
  if (!refusesNewFiles(refusing)) GTEST_SKIP() << "no directory here refuses new files";
  const std::string path = (refusing / "r.json").string();
  analyzerErrors::Error err = CheckDocumentPath(path);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "open " + path + ": permission denied");
  fs::permissions(readOnly, fs::perms::owner_all);
}

TEST(SaveAsJSONReport, StandardOutputGetsTheDocumentAndStaysMuted) {
  testutil::TempDir dir;
  const fs::path captured = dir.path() / "stdout";
  // The loop covers both states because WriteDocument mutes standard output whatever the state was
  // before. O_TRUNC in StdoutToFile keeps each pass's capture separate.
  for (bool mutedBefore : {true, false}) {
    {
      StdoutToFile redirect(captured);
      if (mutedBefore) logger::MuteStdout();
      analyzerErrors::Error err = SaveAsJSONReport("-", "", {});
      // This line must not appear in the capture, since output stays muted after the report; the
      // unmute that follows restores printing for later tests.
      logger::PrintStdout("printed after the report\n");
      logger::UnmuteStdout();
      EXPECT_EQ(err, nullptr);
    }
    // An empty report renders as version 3 with an empty warnings array, with no line end after
    // the closing brace.
    EXPECT_EQ(testutil::ReadFile(captured), "{\n  \"version\": 3,\n  \"warnings\": []\n}")
        << "muted before: " << mutedBefore;
  }
}

}  // namespace
}  // namespace quarlo::report
