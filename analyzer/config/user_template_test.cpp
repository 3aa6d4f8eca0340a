/*
 * Tests the thread-count rule against a table of cases and checks that the built-in template is
 * CRLF text which, once filled, parses and preprocesses into the expected golang settings. The
 * fixture points XDG_CONFIG_HOME and HOME into a temporary root. That lets the file-writing tests
 * see which candidate directory BuildUserLevelTomlConfig picks, that it writes once with mode
 * 0644, and that it keeps user edits. They also check that it writes nothing when the directory is
 * blocked, read-only or missing.
 */
#include "analyzer/config/user_template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "analyzer/analyzerResources/default_toml_config.h"
#include "analyzer/config/config_test_support.h"
#include "analyzer/config/preprocess.h"
#include "analyzer/config/system_resources.h"
#include "analyzer/config/toml_tree.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::config {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr uint64_t kGiB = uint64_t{1} << 30;

TEST(DefaultAnalysisThreadsTest, OneThreadPerTwoGibibytesAtMost) {
  struct Case {
    int processors;
    std::optional<uint64_t> memory;
    int want;
  };
  // Traced through DefaultAnalysisThreads with 2 GiB per thread: 8 GiB gives 4, which is below 8,
  // so 4 wins. 16 GiB gives 8, which is not below 8, so the processor count stays. 1 GiB gives 0,
  // which means no limit, so 8. 5 GiB + 1 byte divides down to 2. A missing memory size counts as
  // 0.
  const Case cases[] = {
      {8, 8 * kGiB, 4}, {8, 64 * kGiB, 8},    {8, 16 * kGiB, 8}, {8, 1 * kGiB, 8},
      {4, 6 * kGiB, 3}, {8, std::nullopt, 8}, {1, 1 * kGiB, 1},  {8, 5 * kGiB + 1, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultAnalysisThreads(c.processors, c.memory), c.want)
        << c.processors << " processors, " << c.memory.value_or(0) << " bytes";
  }
}

TEST(DefaultTomlConfigTest, IsAValidUserLevelFileOnceFilled) {
  const std::string& text = analyzerResources::defaultTomlConfig();
  EXPECT_TRUE(text.starts_with("#:schema "));
  // The first LF must sit right after a CR, so the file cannot open with bare LF lines.
  EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);
  size_t lines = 0;
  // Every LF in the template must be preceded by CR, so a stray Unix line ending anywhere fails
  // with its line number.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ++lines;
    ASSERT_GT(i, 0u);
    EXPECT_EQ(text[i - 1], '\r') << "line " << lines;
  }
  EXPECT_EQ(text.back(), '\n');

  const std::string filled = FillTemplate(text, 6);
  // No "${" may remain, so every placeholder was replaced, not just the first.
  EXPECT_THAT(filled, Not(HasSubstr("${")));
  TomlTree tree = ParseTomlText(filled, "template");
  // gtest builds the streamed message only when the assertion fails, so error is dereferenced only
  // when it is set.
  ASSERT_EQ(tree.error, nullptr) << tree.error->Error();
  PreprocessedLevel level =
      PreprocessLevel(std::move(tree.table), {kUserLevel, "template", "/u"}, "/p");
  EXPECT_THAT(level.errors, IsEmpty()) << testing::Describe(level.errors);
  ASSERT_TRUE(level.model.Analyzers.Golang.has_value());
  const AnalyzerSettings& golang = *level.model.Analyzers.Golang;
  // The 6 comes from FillTemplate above, which shows that the placeholder lands in the golang
  // analysis-threads value.
  EXPECT_EQ(golang.AnalysisThreads, 6);
  EXPECT_EQ(golang.Rules->Entries(), std::vector<std::string>{"GA=on"});
  EXPECT_EQ(golang.Fails->Entries(), std::vector<std::string>{"ALL=on"});
  EXPECT_EQ(golang.AnalysisTimeout, std::chrono::minutes(10));
  EXPECT_FALSE(golang.SourceTreeRoot.has_value());  // an empty root sets nothing
}

class UserTemplateTest : public ::testing::Test {
 protected:
  // The two candidates get separate subdirectories of the temporary root, so each test can tell
  // which location was written.
  UserTemplateTest()
      : xdgEnv_("XDG_CONFIG_HOME", (root_.path() / "xdg").string()),
        homeEnv_("HOME", (root_.path() / "home").string()) {}

  // The file expected when the XDG candidate comes first.
  fs::path xdgFile() const { return root_.path() / "xdg/Veltrix LLC/Veltrix/quarlo-settings.toml"; }
  fs::path homeFile() const {
    return root_.path() / "home/.config/Veltrix LLC/Veltrix/quarlo-settings.toml";
  }

  // root_ is declared before the two environment guards because members are built in declaration
  // order, and their initializers call root_.path().
  testutil::TempDir root_;
  testing::ScopedEnv xdgEnv_;
  testing::ScopedEnv homeEnv_;
};

// The first call creates the file. The second call, with a different template, must leave the
// user's edit in place.
TEST_F(UserTemplateTest, WritesTheFilledTemplateOnce) {
  BuildUserLevelTomlConfig(
      "threads = ${DEFAULT_ANALYSIS_THREADS}\r\nagain = ${DEFAULT_ANALYSIS_THREADS}\r\n");
  const std::string count =
      std::to_string(DefaultAnalysisThreads(AvailableProcessors(), TotalPhysicalMemory()));
  EXPECT_EQ(testutil::ReadFile(xdgFile()), "threads = " + count + "\r\nagain = " + count + "\r\n");
  struct stat info;
  ASSERT_EQ(stat(xdgFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  ASSERT_EQ(stat(xdgFile().parent_path().c_str(), &info), 0);
  // Only the owner bits are checked, since the umask may clear group and other bits of the 0755
  // that makeDirectories asks for.
  EXPECT_EQ(info.st_mode & 0700, 0700u);

  root_.Write("xdg/Veltrix LLC/Veltrix/quarlo-settings.toml", "edited by the user\n");
  BuildUserLevelTomlConfig("new template\r\n");
  EXPECT_EQ(testutil::ReadFile(xdgFile()), "edited by the user\n");
  // The home candidate stays untouched because only the first candidate directory is ever used.
  EXPECT_FALSE(fs::exists(homeFile()));
  // No temporary file is left beside the settings file.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(xdgFile().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(UserTemplateTest, WithoutXdgConfigHomeTheHomeDirectoryIsUsed) {
  // An empty XDG_CONFIG_HOME leaves the home-based directory as the first candidate.
  testing::ScopedEnv noXdg("XDG_CONFIG_HOME", "");
  BuildUserLevelTomlConfig("x = 1\r\n");
  EXPECT_EQ(testutil::ReadFile(homeFile()), "x = 1\r\n");
}

// The existing file under home does not stop the write, because only the XDG directory is checked
// for an existing file.
TEST_F(UserTemplateTest, OnlyTheFirstCandidateIsLookedAt) {
  root_.Write("home/.config/Veltrix LLC/Veltrix/quarlo-settings.toml", "old = 1\n");
  BuildUserLevelTomlConfig("new = 1\r\n");
  EXPECT_EQ(testutil::ReadFile(xdgFile()), "new = 1\r\n");
}

TEST_F(UserTemplateTest, AnUnwritableDirectoryIsSilentlyLeftAlone) {
  // A regular file where the directory should be defeats even the super-user.
  const fs::path blocker = root_.Write("blocker", "");
  testing::ScopedEnv blocked("XDG_CONFIG_HOME", blocker.string());
  BuildUserLevelTomlConfig("x = 1\r\n");
  // mkdir on the blocker path fails with EEXIST, and stat then shows it is not a directory, so
  // makeDirectories returns false and the file is never opened.
  EXPECT_EQ(testutil::ReadFile(blocker), "");
  // A failure in the first candidate does not fall back to the second.
  EXPECT_FALSE(fs::exists(homeFile()));
}

TEST_F(UserTemplateTest, AReadOnlyDirectoryIsSilentlyLeftAlone) {
  // The super-user ignores the 0555 mode, so the test could not observe a refusal.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  fs::create_directories(root_.path() / "xdg");
  // With no write permission on xdg, creating its subdirectories fails, so nothing is written.
  chmod((root_.path() / "xdg").c_str(), 0555);
  BuildUserLevelTomlConfig("x = 1\r\n");
  EXPECT_FALSE(fs::exists(xdgFile()));
}

TEST_F(UserTemplateTest, NoCandidateDirectoryWritesNothing) {
  // With neither variable set, no candidate directory exists and the call must return without
  // writing.
  testing::ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
  testing::ScopedEnv noHome("HOME", std::nullopt);
  BuildUserLevelTomlConfig("x = 1\r\n");
  // A relative HOME must not make the call create directories relative to the process's working
  // directory.
  testing::ScopedEnv relativeHome("HOME", "relative/home");
  BuildUserLevelTomlConfig("x = 1\r\n");
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_FALSE(fs::exists(root_.path() / "xdg"));
}

}  // namespace
}  // namespace quarlo::config
