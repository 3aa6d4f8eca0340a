/*
 * Checks that SystemErrorText joins op, path and the lower-cased reason, and that it escapes
 * control characters and invalid bytes in the path.
 */
#include "base/sys/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace quarlo::base::sys {
namespace {

TEST(SystemErrorText, NamesTheCallThePathAndTheReason) {
  struct Case {
    std::string op;
    std::string path;
    int errnoValue;
    std::string text;
  };
  // The last two cases put an escape sequence, an invalid byte and a line feed into the path; the
  // line feed is escaped as well.
  const std::vector<Case> cases = {
      {"mkdir", "/x", EACCES, "mkdir /x: permission denied"},
      {"open", "/p/a.go", ENOENT, "open /p/a.go: no such file or directory"},
      {"open", "/p/a\x1b[31m.go", EACCES, "open /p/a\\x1b[31m.go: permission denied"},
      {"read", "/p/\xff\n.go", EISDIR, "read /p/\\xff\\n.go: is a directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemErrorText(c.op, c.path, c.errnoValue), c.text);
  }
}

}  // namespace
}  // namespace quarlo::base::sys
