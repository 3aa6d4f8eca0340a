#include "base/process/tool_message.h"

#include <gtest/gtest.h>

namespace quarlo::base::process {
namespace {

TEST(ToolMessage, TrimsEscapesAndCutsBetweenCharacters) {
  const std::string cutMark = " [cut after 4096 bytes]";
  const std::string nearlyFull(kToolMessageBytes - 1, 'a');
  struct Case {
    std::string in;
    std::string want;
  };
  const Case cases[] = {
      {"", ""},
      {"\n\n  go: failed\n\tgo mod tidy\n \n", "  go: failed\n\tgo mod tidy"},
      {"\x1b]0;title\a\r\n", "\\x1b]0;title\\a"},
      {std::string(kToolMessageBytes, 'a'), std::string(kToolMessageBytes, 'a')},
      {std::string(kToolMessageBytes + 1, 'a'), std::string(kToolMessageBytes, 'a') + cutMark},
      // The cut falls inside the three bytes of 日, which is left out whole.
      {nearlyFull + "\xe6\x97\xa5 more", nearlyFull + cutMark},
      // The bound holds for the text shown, escapes included.
      {std::string(2000, '\x01'),
       [] {
         std::string shown;
         for (size_t i = 0; i < kToolMessageBytes / 4; ++i) shown += "\\x01";
         return shown;
       }() +
           cutMark},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolMessage(c.in), c.want) << c.in.substr(0, 40);
}

}  // namespace
}  // namespace quarlo::base::process
