#include "analyzer/utils/check_path.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/testutil/temp_dir.h"

namespace quarlo::utils {
namespace {

constexpr uid_t kNobody = 65534;

std::string textOf(const analyzerErrors::Error& err) { return err ? err->Error() : "<passes>"; }

// checkPathAsNobody runs CheckPath in a child process that has given up root,
// since root is never denied access, and returns what the child saw.
std::string checkPathAsNobody(const std::string& path) {
  int fds[2];
  if (::pipe(fds) != 0) return "<pipe failed>";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(2);
    }
    const std::string text = textOf(CheckPath(path));
    const bool written =
        ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(fds[1]);
  std::string seen;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "<child failed with status " + std::to_string(status) + ">";
  }
  return seen;
}

TEST(CheckPath, ReportsMissingAndUnusablePaths) {
  testutil::TempDir dir;
  const std::string file = dir.Write("file.txt", "x").string();
  const std::string base = dir.path().string();
  struct Case {
    std::string path;
    std::string want;
  };
  const Case cases[] = {
      {"", "<passes>"},
      {base, "<passes>"},
      {file, "<passes>"},
      {"/dev/null", "<passes>"},
      {base + "/missing", "The path does not exist: " + base + "/missing"},
      {base + "/missing/deeper", "The path does not exist: " + base + "/missing/deeper"},
      {file + "/below", "stat " + file + "/below: not a directory"},
      // The text is for people: the NUL is shown as an escape.
      {std::string("/tmp\0/etc", 9), "stat /tmp\\x00/etc: invalid argument"},
  };
  for (const Case& c : cases) EXPECT_EQ(textOf(CheckPath(c.path)), c.want) << c.path;
}

TEST(CheckPath, PathUnderDirectoryWithoutSearchPermissionIsDenied) {
  testutil::TempDir dir;
  // The scratch directory itself must be open to the unprivileged child.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string inside = dir.Write("locked/inside.txt", "x").string();
  const std::string locked = (dir.path() / "locked").string();
  ASSERT_EQ(::chmod(locked.c_str(), 0600), 0);

  EXPECT_EQ(checkPathAsNobody(inside), "Access denied: " + inside);
  // The locked directory itself can still be examined from its parent.
  EXPECT_EQ(checkPathAsNobody(locked), "<passes>");
}

}  // namespace
}  // namespace quarlo::utils
