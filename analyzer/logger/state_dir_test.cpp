/*
 * Checks how StateDirectory chooses between XDG_STATE_HOME and HOME, including empty and unset
 * values and a trailing slash in HOME. It also checks the modes MakeDirectories gives new
 * directories, that repeating it succeeds, and which element its error names when a regular file
 * blocks the path.
 */
#include "analyzer/logger/state_dir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "analyzer/logger/scoped_env_test_util.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::logger {
namespace {

namespace fs = std::filesystem;

TEST(StateDirectory, PrefersANonEmptyXdgStateHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string want;  // empty: an error is expected
  };
  // An empty XDG_STATE_HOME falls through to HOME, and an empty HOME fails just like an unset one.
  const Case cases[] = {
      {"/xdg/state", "/home/u", "/xdg/state"},
      {"/xdg/state", std::nullopt, "/xdg/state"},
      {"", "/home/u", "/home/u/.local/state"},
      {std::nullopt, "/home/u", "/home/u/.local/state"},
      {std::nullopt, "/home/u/", "/home/u/.local/state"},
      {"", std::nullopt, ""},
      {std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    // Both ScopedEnv objects die at the end of each iteration, so no case's environment leaks into
    // the next.
    ScopedEnv xdg("XDG_STATE_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    PathResult got = StateDirectory();
    // The trace is set before the assertions, which is all it needs to label their failures.
    SCOPED_TRACE("XDG_STATE_HOME=" + c.xdg.value_or("<unset>") +
                 " HOME=" + c.home.value_or("<unset>"));
    if (c.want.empty()) {
      ASSERT_NE(got.error, nullptr);
      EXPECT_EQ(got.error->Error(),
                "cannot find the state directory: neither $XDG_STATE_HOME nor $HOME is set");
    } else {
      EXPECT_EQ(got.error, nullptr);
      EXPECT_EQ(got.path, c.want);
    }
  }
}

TEST(MakeDirectories, CreatesMissingParentsWithMode0755) {
  testutil::TempDir dir;
  // A mask of 022 leaves 0755 intact, so created directories can be checked for exactly that mode.
  const mode_t oldMask = ::umask(022);
  const fs::path deep = dir.path() / "a" / "b c" / "d";
  EXPECT_EQ(MakeDirectories(deep.string()), nullptr);
  // The trailing slash goes through the existing-directory shortcut.
  EXPECT_EQ(MakeDirectories(deep.string() + "/"), nullptr) << "an existing directory is fine";
  ::umask(oldMask);
  for (const fs::path& p : {dir.path() / "a", dir.path() / "a" / "b c", deep}) {
    struct stat info {};
    ASSERT_EQ(::stat(p.c_str(), &info), 0) << p;
    EXPECT_EQ(info.st_mode & 07777, 0755u) << p;
  }
}

TEST(MakeDirectories, NamesTheElementThatIsInTheWay) {
  testutil::TempDir dir;
  const std::string file = dir.Write("file", "x").string();
  // The error names the file rather than "below", because mkdir on the file's prefix fails first.
  ASSERT_NE(MakeDirectories(file + "/below"), nullptr);
  EXPECT_EQ(MakeDirectories(file + "/below")->Error(), "mkdir " + file + ": not a directory");
  // The path is itself a regular file, so mkdir on it fails with EEXIST, reported as not a
  // directory.
  ASSERT_NE(MakeDirectories(file), nullptr);
  EXPECT_EQ(MakeDirectories(file)->Error(), "mkdir " + file + ": not a directory");
}

}  // namespace
}  // namespace quarlo::logger
