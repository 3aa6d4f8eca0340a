/*
 * Checks the state-directory names. The short hash ignores letter case, while log and report names
 * keep the base name's case and drop only the last extension. baseName cleans the path first.
 * BuildTempPath makes its directory under XDG_STATE_HOME without creating the file, and it reports
 * a directory it cannot make.
 */
#include "analyzer/logger/file_names.h"

#include <gtest/gtest.h>

#include "analyzer/logger/scoped_env_test_util.h"
#include "analyzer/logger/temp_path.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::logger {
namespace {

// Digests computed with: printf %s <lower-cased text> | sha1sum
constexpr char kHomeUProj[] = "05c5329";    // /home/u/proj
constexpr char kVeltrixJson[] = "167fcf9";  // veltrix.json
constexpr char kReportV2[] = "4254b2c";     // /home/u/report.v2.json
// This case checks that lower-casing reaches beyond ASCII letters.
constexpr char kCyrillic[] = "935ef1c";     // out/веб.json

TEST(FileNames, ShortHashIgnoresLetterCase) {
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"/home/u/proj", kHomeUProj},
      {"/home/u/Proj", kHomeUProj},
      {"/HOME/U/PROJ", kHomeUProj},
      {"Veltrix.json", kVeltrixJson},
      {"out/\xd0\x92\xd0\x95\xd0\x91.json", kCyrillic},  // out/ВЕБ.json
  };
  // Streaming c.text names the failing case.
  for (const Case& c : cases) EXPECT_EQ(getShortSHA1(c.text), c.want) << c.text;
}

TEST(FileNames, LogFileNameKeepsTheCaseOfTheBaseName) {
  // Both paths share one hash; only the prefix differs.
  EXPECT_EQ(logFileName("/home/u/Proj"), std::string("Proj_") + kHomeUProj + ".log");
  EXPECT_EQ(logFileName("/home/u/proj"), std::string("proj_") + kHomeUProj + ".log");
}

TEST(FileNames, BaseNameCleansFirst) {
  struct Case {
    std::string path;
    std::string want;
  };
  // "/home/u/proj/.." cleans to "/home/u", so it yields "u". "/" has no last element and yields
  // "".
  const Case cases[] = {
      {"/home/u/proj", "proj"}, {"/home/u/proj/", "proj"}, {"/home/u/proj/.", "proj"},
      {"/home/u/proj/..", "u"}, {"//home//u", "u"},        {"/", ""},
      {"rel/dir", "dir"},
  };
  for (const Case& c : cases) EXPECT_EQ(baseName(c.path), c.want) << c.path;
}

TEST(FileNames, JsonFileNameDropsOnlyTheLastExtension) {
  EXPECT_EQ(buildJsonFileName("Veltrix.json", "json"),
            std::string("Veltrix_") + kVeltrixJson + ".json");
  EXPECT_EQ(buildJsonFileName("/home/u/report.v2.json", "json"),
            std::string("report.v2_") + kReportV2 + ".json");
}

TEST(BuildTempPath, PlacesTheFileInTheProductDirectory) {
  testutil::TempDir state;
  // XDG_STATE_HOME points at the scratch directory, so the product directory is made inside it.
  ScopedEnv xdg("XDG_STATE_HOME", state.path().string());
  PathResult built = BuildTempPath("Veltrix.json", "reports", "json");
  // The message dereferences the error only when the assertion fails, which is when the error is
  // set.
  ASSERT_EQ(built.error, nullptr) << built.error->Error();
  const std::filesystem::path dir = state.path() / "Veltrix LLC" / "quarlo-golang" / "reports";
  EXPECT_EQ(built.path, (dir / (std::string("Veltrix_") + kVeltrixJson + ".json")).string());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_FALSE(std::filesystem::exists(built.path)) << "only the place is made, not the file";
}

TEST(BuildTempPath, ReportsADirectoryThatCannotBeMade) {
  testutil::TempDir state;
  // A plain file where the product directory belongs makes creating that directory fail.
  const std::string blocker = state.Write("Veltrix LLC", "a file in the way").string();
  ScopedEnv xdg("XDG_STATE_HOME", state.path().string());
  PathResult built = BuildTempPath("Veltrix.json", "reports", "json");
  ASSERT_NE(built.error, nullptr);
  // The error names the failing mkdir with its path and the system's reason, and no path is
  // returned.
  EXPECT_EQ(built.error->Error(), "mkdir " + blocker + ": not a directory");
  EXPECT_EQ(built.path, "");
}

}  // namespace
}  // namespace quarlo::logger
