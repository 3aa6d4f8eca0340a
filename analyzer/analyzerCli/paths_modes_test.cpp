/*
 * Tests ParsePathsModes on well-formed and malformed entries, and ReadSourceFilesFlag on source
 * lists written into a temporary directory. The fixture writes every list to the same file, so
 * each read call replaces the previous contents.
 */
#include "analyzer/analyzerCli/paths_modes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/testutil/temp_dir.h"

namespace quarlo::analyzerCli {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using testutil::TempDir;

TEST(ParsePathsModesTest, MakesPlainPathsAbsoluteAndKeepsGlobs) {
  std::vector<config::PathMode> modes;
  // Covers each pattern rule: a plain name is joined to the base, globs stay relative, "//" is
  // collapsed, spaces around both sides of '=' are trimmed, and ".." is resolved against the base.
  ASSERT_EQ(ParsePathsModes({"skip-analysis=vendor", "analyze=*.go", "skip-analysis=a//b",
                             " analyze = /abs//dir/ ", "analyze=?x", "analyze=../up"},
                            "/work/proj", modes),
            nullptr);
  EXPECT_THAT(modes,
              ElementsAre(Pair("skip-analysis", "/work/proj/vendor"), Pair("analyze", "*.go"),
                          Pair("skip-analysis", "/work/proj/a/b"), Pair("analyze", "/abs/dir/"),
                          Pair("analyze", "?x"), Pair("analyze", "/work/up")));
}

TEST(ParsePathsModesTest, RejectsMalformedEntriesNamingThem) {
  // Each case breaks one rule: no '=', an unknown mode, an empty pattern, an empty mode, two '='
  // signs, a mode with different letter case, and a whitespace-only pattern.
  const std::vector<std::string> bad[] = {
      {"vendor"},    {"hide=vendor"},         {"analyze="}, {"=vendor"},    {"analyze=a=b"},
      {"Analyze=x"}, {"analyze=x", "skip=y"}, {""},         {"analyze=  "},
  };
  for (const auto& entries : bad) {
    std::vector<config::PathMode> modes;
    auto err = ParsePathsModes(entries, "/work", modes);
    ASSERT_NE(err, nullptr) << entries.front();
    // In the two-entry case the first entry is valid, so the error must name the second entry, and
    // modes must still end empty.
    std::string named = entries.size() == 1 ? entries.front() : "skip=y";
    EXPECT_EQ(err->Error(), "Invalid path entry '" + named +
                                "'. It must have the form MODE=PATTERN with a non-empty "
                                "pattern, where MODE is 'analyze' or 'skip-analysis'.");
    EXPECT_TRUE(modes.empty());
  }
}

class ReadSourceFilesFlagTest : public ::testing::Test {
 protected:
  analyzerErrors::Error read(const std::string& text, std::vector<config::PathMode>& modes) {
    dir_.Write("list.txt", text);
    // Entries are resolved against the fixed "/cwd" rather than the temporary directory, so the
    // expected paths do not depend on where the test runs.
    return ReadSourceFilesFlag((dir_.path() / "list.txt").string(), "/cwd", modes);
  }
  TempDir dir_;
};

TEST_F(ReadSourceFilesFlagTest, SkipsEverythingButTheListedFiles) {
  std::vector<config::PathMode> modes;
  // Mixes CRLF and LF endings and leaves the last line without a newline; all four entries must
  // come through with '\r' removed and "//" collapsed.
  ASSERT_EQ(read("main.go\r\n/abs/x.go\r\nsub//*.go\npkg/*_test.go", modes), nullptr);
  EXPECT_THAT(modes, ElementsAre(Pair("skip-analysis", "*"), Pair("analyze", "/cwd/main.go"),
                                 Pair("analyze", "/abs/x.go"), Pair("analyze", "/cwd/sub/*.go"),
                                 Pair("analyze", "/cwd/pkg/*_test.go")));
  // An empty list still yields the leading skip-everything entry, so nothing is selected for
  // analysis.
  ASSERT_EQ(read("", modes), nullptr);
  EXPECT_THAT(modes, ElementsAre(Pair("skip-analysis", "*")));
}

TEST_F(ReadSourceFilesFlagTest, RelativeListPathsStartAtTheWorkingDirectory) {
  dir_.Write("files/list.txt", "a.go\n");
  std::vector<config::PathMode> modes;
  // The list path itself is relative and has a doubled slash. It is resolved against the working
  // directory argument, and so are the entries in the list.
  ASSERT_EQ(ReadSourceFilesFlag("files//list.txt", dir_.path().string(), modes), nullptr);
  EXPECT_THAT(modes, ElementsAre(Pair("skip-analysis", "*"),
                                 Pair("analyze", (dir_.path() / "a.go").string())));
}

TEST_F(ReadSourceFilesFlagTest, RejectsBlankAndOverlongLines) {
  std::vector<config::PathMode> modes;
  auto blank = read("a.go\n\nb.go\n", modes);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->Error(), "Invalid 'source-files' flag. Line 2 of " +
                                (dir_.path() / "list.txt").string() + " is empty.");
  // A line holding only spaces counts as empty too.
  EXPECT_NE(read("a.go\n   \n", modes), nullptr);

  // A line of exactly kMaxSourceListLineBytes is accepted; one byte more fails, and the message
  // counts lines from 1.
  EXPECT_EQ(read(std::string(kMaxSourceListLineBytes, 'x') + "\n", modes), nullptr);
  auto overlong = read("a.go\n" + std::string(kMaxSourceListLineBytes + 1, 'x') + "\n", modes);
  ASSERT_NE(overlong, nullptr);
  EXPECT_THAT(overlong->Error(), HasSubstr("line 2 is longer than 65536 bytes"));
}

TEST_F(ReadSourceFilesFlagTest, PassesOnTheOpenError) {
  std::vector<config::PathMode> modes;
  // The open error names the path resolved against the working directory, not the relative name as
  // given.
  auto err = ReadSourceFilesFlag("missing.txt", dir_.path().string(), modes);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(),
            "open " + (dir_.path() / "missing.txt").string() + ": no such file or directory");
}

}  // namespace
}  // namespace quarlo::analyzerCli
