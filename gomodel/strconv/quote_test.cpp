#include "gomodel/strconv/quote.h"

#include <gtest/gtest.h>

namespace quarlo::gomodel::strconv {
namespace {

TEST(Quote, EscapesAsGoDoes) {
  struct Case {
    std::string in;
    std::string want;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"a\\b", R"("a\\b")"},
      {"line\nnext\ttab\r", R"("line\nnext\ttab\r")"},
      {std::string("nul\0x", 5), R"("nul\x00x")"},
      {"\x7f", R"("\x7f")"},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},            // printable non-ASCII is kept
      {"\xe2\x80\xa8", R"("\u2028")"},               // line separator
      {"bad\xff", R"("bad\xff")"},                   // invalid UTF-8 byte
      {"\xc3", R"("\xc3")"},                         // truncated sequence
      {"\xed\xa0\x80", R"("\xed\xa0\x80")"},         // encoded surrogate is invalid
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},  // emoji is printable
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Quote(c.in), c.want) << "input: " << c.in;
  }
}

}  // namespace
}  // namespace quarlo::gomodel::strconv
