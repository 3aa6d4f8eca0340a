/*
 * Tests save against the real file system. It checks the file mode, whole replacement with no
 * temporary file left behind, a failed save into a read-only directory, a missing directory,
 * writing to standard output while muted, and the encoding of the report overload.
 */
#include "analyzer/suppression/save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "analyzer/logger/stdout.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::suppression {
namespace {

namespace fs = std::filesystem;

SuppressionFile oneEntry() {
  SuppressionFile f;
  f.warnings = {{1, 2, 3, "V8001", "a.go", "m"}};
  return f;
}

TEST(Save, WritesTheEncodedFileWithMode0644) {
  testutil::TempDir dir;
  fs::path path = dir.path() / "s.json";
  ASSERT_EQ(save(path.string(), oneEntry()), nullptr);
  EXPECT_EQ(testutil::ReadFile(path), encodeSuppressionFile(oneEntry()));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(Save, ReplacesAnOldFileWhole) {
  testutil::TempDir dir;
  fs::path path = dir.Write("s.json", std::string(10000, 'x'));
  ASSERT_EQ(save(path.string(), SuppressionFile{}), nullptr);
  // An empty suppress file encodes with version 2 and an empty warnings list, and none of the old
  // 10000 bytes remain.
  EXPECT_EQ(testutil::ReadFile(path), "{\n  \"version\": 2,\n  \"warnings\": []\n}");
  // A single directory entry shows that the temporary file used for the replacement is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Save, FailureLeavesTheOldFileAndNoTemporary) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into every directory";
  testutil::TempDir dir;
  fs::path sub = dir.path() / "sub";
  fs::create_directory(sub);
  fs::path path = sub / "s.json";
  ASSERT_EQ(save(path.string(), oneEntry()), nullptr);
  // Without write permission on the directory the temporary file cannot be created, so the save
  // must fail.
  fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NE(save(path.string(), SuppressionFile{}), nullptr);
  // Write permission is given back so the temporary directory can be removed after the test.
  fs::permissions(sub, fs::perms::owner_all);
  EXPECT_EQ(testutil::ReadFile(path), encodeSuppressionFile(oneEntry()));
  EXPECT_EQ(std::distance(fs::directory_iterator(sub), fs::directory_iterator()), 1);
}

TEST(Save, MissingDirectoryFails) {
  testutil::TempDir dir;
  EXPECT_NE(save((dir.path() / "no" / "s.json").string(), oneEntry()), nullptr);
  EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

TEST(Save, StandardOutputGetsTheDocumentWhileMuted) {
  testutil::TempDir dir;
  std::string path = (dir.path() / "stdout").string();
  fflush(stdout);
  int saved = ::dup(1);
  FILE* sink = fopen(path.c_str(), "w");
  ::dup2(fileno(sink), 1);
  logger::MuteStdout();
  logger::PrintStdout("dropped while muted\n");
  analyzerErrors::Error err = save("-", oneEntry());
  // The mute must be back on after the save, so later messages stay hidden.
  bool mutedAfter = logger::IsStdoutMuted();
  logger::PrintStdout("dropped after\n");
  logger::UnmuteStdout();
  fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  fclose(sink);
  EXPECT_EQ(err, nullptr);
  EXPECT_TRUE(mutedAfter);
  // The file holds only the document; neither of the two messages printed while muted reaches it.
  EXPECT_EQ(testutil::ReadFile(path), encodeSuppressionFile(oneEntry()));
}

TEST(Save, ReportInItsOwnKeyOrder) {
  testutil::TempDir dir;
  fs::path path = dir.path() / "r.json";
  report::JsonReport r;
  r.version = 3;
  r.warnings.emplace();
  ASSERT_EQ(save(path.string(), r), nullptr);
  EXPECT_EQ(testutil::ReadFile(path), report::EncodeJSONReport(r));
}

}  // namespace
}  // namespace quarlo::suppression
