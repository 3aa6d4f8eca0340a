#include "analyzer/core/modules.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

namespace fs = std::filesystem;
using testutil::TempDir;

std::vector<std::string> under(const fs::path& root, const std::vector<std::string>& relative) {
  std::vector<std::string> dirs;
  for (const std::string& r : relative)
    dirs.push_back(r.empty() ? root.string() : (root / r).string());
  return dirs;
}

TEST(FindGoModules, ListsEveryModuleDirectoryInLexicalWalkOrder) {
  TempDir tmp;
  for (const char* file : {"go.mod", "b/go.mod", "a/go.mod", "a/vendor/x/go.mod",
                           "a/testdata/go.mod", ".hidden/go.mod", "Z/go.mod", "c/d/e/go.mod"}) {
    tmp.Write(file, "module m\n");
  }
  tmp.Write("noMod/main.go", "package main\n");
  tmp.Write("f/go.mod.bak", "");
  tmp.Write("a/build/go.mod/x", "");
  fs::create_directories(tmp.path() / "g" / "go.mod");

  GoModules found = findGoModules(tmp.path().string());

  ASSERT_EQ(found.error, nullptr);
  // Byte order puts ".hidden" and "Z" before the lower-case names; the
  // subdirectories of a module that sort before "go.mod" come before it.
  EXPECT_EQ(found.dirs,
            under(tmp.path(), {".hidden", "Z", "a", "a/testdata", "a/vendor/x", "b", "c/d/e", ""}));
}

TEST(FindGoModules, DirectoryWithoutGoModHasNoModule) {
  TempDir tmp;
  tmp.Write("main.go", "package main\n");
  tmp.Write("sub/x.go", "package sub\n");
  GoModules found = findGoModules(tmp.path().string());
  EXPECT_EQ(found.error, nullptr);
  EXPECT_TRUE(found.dirs.empty());
}

TEST(FindGoModules, DoesNotFollowSymbolicLinks) {
  TempDir tmp;
  TempDir elsewhere;
  elsewhere.Write("go.mod", "module elsewhere\n");
  tmp.Write("real/go.mod", "module real\n");
  fs::create_directory_symlink(elsewhere.path(), tmp.path() / "linked");
  fs::create_directory_symlink(tmp.path(), tmp.path() / "real" / "loop");

  GoModules found = findGoModules(tmp.path().string());

  ASSERT_EQ(found.error, nullptr);
  EXPECT_EQ(found.dirs, under(tmp.path(), {"real"}));
}

// The project path itself is resolved: a root given through a link is walked
// as the directory it names, and the modules are named below the link.
TEST(FindGoModules, FollowsALinkGivenAsTheRoot) {
  TempDir tmp;
  tmp.Write("real/go.mod", "module real\n");
  tmp.Write("real/sub/go.mod", "module sub\n");
  fs::create_directory_symlink(tmp.path() / "real", tmp.path() / "link");
  fs::create_directory_symlink(tmp.path() / "link", tmp.path() / "linkToLink");
  TempDir elsewhere;
  elsewhere.Write("go.mod", "module elsewhere\n");
  fs::create_directory_symlink(elsewhere.path(), tmp.path() / "real" / "inner");

  for (const char* root : {"link", "linkToLink"}) {
    GoModules found = findGoModules((tmp.path() / root).string());
    ASSERT_EQ(found.error, nullptr) << root;
    EXPECT_EQ(found.dirs, under(tmp.path() / root, {"", "sub"})) << root;
  }
}

TEST(FindGoModules, LinkToAFileOrToNothingHasNoModule) {
  TempDir tmp;
  tmp.Write("go.mod", "module m\n");
  fs::create_symlink(tmp.path() / "go.mod", tmp.path() / "fileLink");
  fs::create_symlink(tmp.path() / "absent", tmp.path() / "dangling");
  EXPECT_TRUE(findGoModules((tmp.path() / "fileLink").string()).dirs.empty());
  GoModules dangling = findGoModules((tmp.path() / "dangling").string());
  ASSERT_NE(dangling.error, nullptr);
  EXPECT_NE(dangling.error->Error().find("dangling"), std::string::npos) << dangling.error->Error();
}

TEST(FindGoModules, MissingRootIsAnError) {
  TempDir tmp;
  GoModules found = findGoModules((tmp.path() / "absent").string());
  ASSERT_NE(found.error, nullptr);
  EXPECT_NE(found.error->Error().find("absent"), std::string::npos) << found.error->Error();
}

// makeTooDeep creates below dir a chain of directories whose full path is
// longer than the system accepts, so that reading its bottom fails even for root.
fs::path makeTooDeep(const fs::path& dir) {
  std::string name(200, 'd');
  fs::create_directories(dir);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  fs::path path = dir;
  for (int i = 0; i < 25 && fd >= 0; ++i) {
    mkdirat(fd, name.c_str(), 0755);
    int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
    path /= name;
  }
  if (fd >= 0) close(fd);
  return path;
}

TEST(FindGoModules, UnreadableEntryStopsTheWalk) {
  TempDir tmp;
  tmp.Write("a/go.mod", "module a\n");
  tmp.Write("z/go.mod", "module z\n");
  makeTooDeep(tmp.path() / "m");

  GoModules found = findGoModules(tmp.path().string());

  ASSERT_NE(found.error, nullptr);
  EXPECT_NE(found.error->Error().find(std::string(200, 'd')), std::string::npos);
  // "z" sorts after the failing subtree and is never reached.
  EXPECT_EQ(found.dirs, under(tmp.path(), {"a"}));
}

}  // namespace
}  // namespace quarlo::core
