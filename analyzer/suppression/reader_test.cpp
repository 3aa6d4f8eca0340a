/*
 * Tests readSuppressionFile on real files in temporary directories: a good file, the per-process
 * cache of successes and failures, and each way reading fails. readFailure checks the shared error
 * kind, exit code and absent file. heading builds the fixed start of every failure message, so
 * most tests compare whole texts. Because outcomes are cached for the process, rewriting a file
 * after reading it changes nothing.
 */
#include "analyzer/suppression/reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/testutil/temp_dir.h"

namespace quarlo::suppression {
namespace {

using ::testing::HasSubstr;

// A version 2 file with one entry, used as the content that reads successfully.
constexpr const char* kOneEntry =
    R"({"version": 2, "warnings": [{"CodeCurrent": 1, "CodeNext": 2, "CodePrev": 3,
        "ErrorCode": "V8001", "FileName": "a.go", "Message": "m"}]})";

// readFailure reads path, which must fail, and returns the error's text.
std::string readFailure(const std::string& path) {
  ReadResult r = readSuppressionFile(path);
  EXPECT_EQ(r.file, nullptr);
  if (r.error == nullptr) return "no error";
  // Every reading failure, whatever its cause, carries this one kind and exit code.
  EXPECT_EQ(r.error->Kind(), analyzerErrors::ErrorKind::Suppression_ReadingOrDecodingFileError);
  EXPECT_EQ(r.error->GetExitCode(), 2);
  return r.error->Error();
}

// heading is the start of the long text of a failure for path, up to its
// underlying error.
std::string heading(const std::string& path) {
  return "An error occurred when reading \"" + path + "\" suppress file:\n";
}

TEST(ReadSuppressionFile, ReadsAFile) {
  testutil::TempDir dir;
  std::string path = dir.Write("s.json", kOneEntry).string();
  ReadResult r = readSuppressionFile(path);
  ASSERT_EQ(r.error, nullptr) << r.error->Error();
  ASSERT_NE(r.file, nullptr);
  ASSERT_EQ(r.file->warnings.size(), 1u);
  EXPECT_EQ(r.file->warnings[0].FileName, "a.go");
}

TEST(ReadSuppressionFile, ReadsEachPathOnce) {
  testutil::TempDir dir;
  std::string path = dir.Write("s.json", kOneEntry).string();
  ReadResult first = readSuppressionFile(path);
  ASSERT_NE(first.file, nullptr);
  // The rewrite drops every entry, yet the cached result returns as the same shared pointer with
  // the original entry.
  dir.Write("s.json", R"({"version": 2})");
  ReadResult again = readSuppressionFile(path);
  EXPECT_EQ(again.file, first.file);
  EXPECT_EQ(again.file->warnings.size(), 1u);
}

TEST(ReadSuppressionFile, FailureStaysAFailure) {
  testutil::TempDir dir;
  std::string path = dir.Write("s.json", "not json").string();
  std::string text = readFailure(path);
  // Making the file valid afterwards still yields the identical failure text.
  dir.Write("s.json", kOneEntry);
  EXPECT_EQ(readFailure(path), text);
}

TEST(ReadSuppressionFile, MissingFile) {
  testutil::TempDir dir;
  std::string path = (dir.path() / "none.json").string();
  EXPECT_EQ(readFailure(path), heading(path) + "open " + path + ": no such file or directory");
}

TEST(ReadSuppressionFile, Directory) {
  testutil::TempDir dir;
  std::string path = (dir.path() / "d").string();
  std::filesystem::create_directory(path);
  EXPECT_EQ(readFailure(path), heading(path) + "read " + path + ": is a directory");
}

TEST(ReadSuppressionFile, Unreadable) {
  // Root could open the file despite mode 0, so the test is skipped.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  testutil::TempDir dir;
  std::string path = dir.Write("s.json", kOneEntry).string();
  ::chmod(path.c_str(), 0);
  EXPECT_EQ(readFailure(path), heading(path) + "open " + path + ": permission denied");
}

TEST(ReadSuppressionFile, NamedPipeWithoutWriterDoesNotHang) {
  testutil::TempDir dir;
  std::string path = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The pipe opens without blocking and reads as empty, which then fails as a format error instead
  // of hanging.
  EXPECT_THAT(readFailure(path),
              HasSubstr(heading(path) + "the suppression file has an incorrect format: "));
}

TEST(ReadSuppressionFile, EndlessDeviceStopsAtTheLimit) {
  // /dev/zero never ends, so reading stops at the 256 << 20 byte limit, printed as 256 MiB.
  EXPECT_EQ(readFailure("/dev/zero"), heading("/dev/zero") + "the file is larger than 256 MiB");
}

TEST(ReadSuppressionFile, WrongFormatNamesThePath) {
  testutil::TempDir dir;
  // A file without a version gets the bare format message, with nothing appended.
  std::string path = dir.Write("s.json", R"({"warnings": []})").string();
  EXPECT_EQ(readFailure(path), heading(path) + "the suppression file has an incorrect format");
}

TEST(ReadSuppressionFile, ControlCharactersInThePathAreQuoted) {
  testutil::TempDir dir;
  // The file does not exist; the newline in its name must appear escaped in the message, not raw.
  std::string path = (dir.path() / "a\nb.json").string();
  std::string text = readFailure(path);
  EXPECT_THAT(text, HasSubstr("a\\nb.json\" suppress file"));
  EXPECT_EQ(text.find("a\nb.json\" suppress"), std::string::npos);
}

}  // namespace
}  // namespace quarlo::suppression
