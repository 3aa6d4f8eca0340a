// The built binaries answer --version.
#include <gtest/gtest.h>

#include <regex>

#include "tests/testutil/process.h"

namespace quarlo {
namespace {

using testutil::BinPath;
using testutil::RunProcess;

// The front end's version text must begin with "go1."; the output is printed on failure.
TEST(VersionTest, FrontendPrintsItsGoVersion) {
  auto result = RunProcess({BinPath("quarlo-golang-frontend"), "--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.out.starts_with("go1.")) << result.out;
}

// regex_search accepts the version anywhere in the output: "1.4.212+ab3f9c0" matches, while
// "1.4+ab3f" lacks the third number and fails.
TEST(VersionTest, AnalyzerVersionHasBuildAndCommit) {
  auto result = RunProcess({BinPath("quarlo-golang"), "--version"});
  EXPECT_EQ(result.exitCode, 0);
  // major.minor.build+commit
  EXPECT_TRUE(std::regex_search(result.out, std::regex(R"([0-9]+\.[0-9]+\.[0-9]+\+[0-9a-z]+)")))
      << result.out;
}

}  // namespace
}  // namespace quarlo
