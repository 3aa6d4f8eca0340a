#include "analyzer/utils/name_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::utils {
namespace {

using Parts = std::vector<std::string>;

std::string lowerAscii(std::string_view part) {
  std::string out(part);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string bracketed(std::string_view part) { return "<" + std::string(part) + ">"; }

TEST(SplitNameIntoParts, ByClassAndCase) {
  struct Case {
    std::string name;
    bool ignoreNumbers;
    PartHandler handler;
    Parts want;
  };
  const Case cases[] = {
      {"parseJSONValue", false, nullptr, {"parse", "JSON", "Value"}},
      {"max_value2", false, nullptr, {"max", "value", "2"}},
      {"max_value2", true, nullptr, {"max", "value"}},
      {"abc12def", false, nullptr, {"abc", "12", "def"}},
      {"__", false, nullptr, {}},
      {"", false, nullptr, {}},
      {"IDValueXML", false, nullptr, {"ID", "Value", "XML"}},
      {"a1b", true, nullptr, {"a", "b"}},
      {"aB1c", true, nullptr, {"a", "B", "c"}},
      {"abc2Def", false, nullptr, {"abc", "2", "Def"}},
      {"fooBar", false, nullptr, {"foo", "Bar"}},
      {"ABc", false, nullptr, {"A", "Bc"}},
      {"aBC", false, nullptr, {"a", "BC"}},
      {"URL", false, nullptr, {"URL"}},
      {"a$b c", false, nullptr, {"a", "b", "c"}},
      {"a\377b", false, nullptr, {"a", "b"}},  // an invalid byte separates
      // Split on the unchanged case, then handled: lower-casing first would
      // leave one part.
      {"parseJSONValue", false, lowerAscii, {"parse", "json", "value"}},
      {"fooBar", false, bracketed, {"<foo>", "<Bar>"}},
      {"x2", false, bracketed, {"<x>", "<2>"}},
      // Numbers of every kind, not only digits.
      {"x\u00B2y", false, nullptr, {"x", "\u00B2", "y"}},
      {"x\u00B2y", true, nullptr, {"x", "y"}},
      {"v\u216B", false, nullptr, {"v", "\u216B"}},
      {"\u65E5\u672C\u8A9E", false, nullptr, {"\u65E5\u672C\u8A9E"}},
      // The case change reads single bytes as Latin-1: ε ends in B5 (µ),
      // α in B1 (±); the second byte of Ƶ is B5, that of Ä is 84; ß ends
      // in 9F, and neither Т nor М has a byte that reads as lower case.
      {"\u03B5A", false, nullptr, {"\u03B5", "A"}},
      {"\u03B1A", false, nullptr, {"\u03B1A"}},
      {"X\u01B5z", false, nullptr, {"X", "\u01B5z"}},
      {"X\u00C4z", false, nullptr, {"X\u00C4z"}},
      {"ma\u00DFX", false, nullptr, {"ma\u00DFX"}},
      {"\u041F\u0440\u0438\u0432\u0435\u0442\u041C\u0438\u0440",
       false,
       nullptr,
       {"\u041F\u0440\u0438\u0432\u0435\u0442\u041C\u0438\u0440"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitNameIntoParts(c.name, c.ignoreNumbers, c.handler), c.want)
        << c.name << (c.ignoreNumbers ? " ignoring numbers" : "");
  }
}

TEST(SplitByCamelCase, KeepsEveryCharacterAndEmptyParts) {
  struct Case {
    std::string s;
    Parts want;
  };
  const Case cases[] = {
      {"userName", {"user", "Name"}},
      {"x.left", {"x", ".", "left"}},
      {"XMLParser", {"X", "M", "L", "Parser"}},
      {"a_B", {"a", "_", "", "B"}},
      {"x12", {"x", "1", "", "2"}},
      {"ID", {"I", "D"}},
      {"", {}},
      {".x", {".x"}},  // the first code point always starts a part
      {"_id", {"_id"}},
      {"1st", {"1st"}},
      {"a..b", {"a", ".", "", ".", "b"}},
      {"x.Left", {"x", ".", "", "Left"}},
      {"gr\u00F6\u00DFe\u00C4nderung", {"gr\u00F6\u00DFe", "\u00C4nderung"}},
      {"x\u0661", {"x", "\u0661"}},  // an Arabic-Indic digit
      {"x\u00B2", {"x\u00B2"}},      // a number that is no decimal digit
      {"a\u01C5b", {"a\u01C5b"}},    // title case is not upper case
  };
  for (const Case& c : cases) EXPECT_EQ(splitByCamelCase(c.s), c.want) << c.s;
}

}  // namespace
}  // namespace quarlo::utils
