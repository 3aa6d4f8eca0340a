#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gomodel/strconv/quote.h"

namespace quarlo::gomodel::strconv {
namespace {

// The answers are strconv.Unquote's for the same inputs.
TEST(Unquote, ReadsLiteralsAsGoDoes) {
  struct Case {
    std::string in;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {R"("")", ""},
      {R"("plain")", "plain"},
      {"\"caf\xc3\xa9\"", "caf\xc3\xa9"},
      {R"("a\x41\101\u00e9")", "aAA\xc3\xa9"},
      {R"("\\")", "\\"},
      {R"("\a\b\f\n\r\t\v")", "\a\b\f\n\r\t\v"},
      {R"("\xff")", "\xff"},         // a byte escape stays one byte
      {"\"\xff\"", "\xef\xbf\xbd"},  // an invalid byte written as such reads as U+FFFD
      {"`a\r\nb`", "a\nb"},          // raw strings lose their carriage returns
      {"`a\\nb`", "a\\nb"},          // and keep their backslashes
      {"''", ""},                    // Go takes an empty rune literal too
      {"'a'", "a"},
      {R"('\'')", "'"},
      {"'ab'", std::nullopt},
      {R"("\'")", std::nullopt},  // \' only in single quotes
      {R"('\"')", std::nullopt},  // \" only in double quotes
      {R"("\400")", std::nullopt},
      {R"("\ud800")", std::nullopt},
      {R"("\U00110000")", std::nullopt},
      {R"("\x4")", std::nullopt},
      {R"("\q")", std::nullopt},
      {"\"a\\\xff"
       "b\"",
       std::nullopt},
      {"\"a\nb\"", std::nullopt},
      {"`a`b`", std::nullopt},
      {R"("a"b")", std::nullopt},
      {R"("a)", std::nullopt},
      {R"(")", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Unquote(c.in), c.want) << "input: " << c.in;
  }
}

}  // namespace
}  // namespace quarlo::gomodel::strconv
