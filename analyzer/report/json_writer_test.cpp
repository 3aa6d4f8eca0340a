/*
 * Checks string escaping case by case against exact expected text. It then runs one sample
 * document, with nested, empty and extreme values, through both layouts, and finally checks that
 * the omit-when-empty helpers drop exactly the keys whose values are zero, false or empty.
 */
#include "analyzer/report/json_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::report {
namespace {

TEST(AppendJsonString, Escapes) {
  struct Case {
    std::string name;
    std::string text;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"plain", "abc", R"("abc")"},
      {"HTML characters", "a < b && c > d", R"("a \u003c b \u0026\u0026 c \u003e d")"},
      {"quote and backslash", "\"\\", R"("\"\\")"},
      {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"other control characters", std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
      {"DEL stays", "\x7f", "\"\x7f\""},
      {"valid multi-byte text stays", "caf\xC3\xA9 \xF0\x9F\x98\x80",
       "\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
      {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
      {"invalid byte",
       "a\xFF"
       "b",
       R"("a\ufffdb")"},
      {"truncated sequence, one per byte", "\xE2\x82", R"("\ufffd\ufffd")"},
      {"surrogate encoded in UTF-8", "\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, c.want) << c.name;
  }
}

void writeSample(JsonWriter& w) {
  w.BeginObject();
  w.Key("n");
  w.Int(-1);
  w.Key("list");
  w.BeginArray();
  // The largest uint64_t exercises the Uint path, a value an int64_t cannot hold.
  w.Uint(18446744073709551615u);
  w.Bool(false);
  w.Null();
  w.EndArray();
  w.Key("empty list");
  w.BeginArray();
  w.EndArray();
  w.Key("empty object");
  w.BeginObject();
  w.EndObject();
  w.EndObject();
}

// The empty list and empty object stay on one line because closing adds a line end only after
// members.
TEST(JsonWriter, IndentedLayout) {
  JsonWriter w(JsonLayout::kIndented);
  writeSample(w);
  EXPECT_EQ(w.Take(), R"({
  "n": -1,
  "list": [
    18446744073709551615,
    false,
    null
  ],
  "empty list": [],
  "empty object": {}
})");
}

TEST(JsonWriter, CompactLayout) {
  JsonWriter w(JsonLayout::kCompact);
  writeSample(w);
  EXPECT_EQ(
      w.Take(),
      R"({"n":-1,"list":[18446744073709551615,false,null],"empty list":[],"empty object":{}})");
}

TEST(JsonWriter, OmittedWhenEmpty) {
  JsonWriter w(JsonLayout::kCompact);
  w.BeginObject();
  WriteIntUnlessZero(w, "i0", 0);
  WriteIntUnlessZero(w, "i", -2);
  WriteUintUnlessZero(w, "u0", 0);
  WriteUintUnlessZero(w, "u", 3);
  WriteBoolUnlessFalse(w, "b0", false);
  WriteBoolUnlessFalse(w, "b", true);
  WriteStringUnlessEmpty(w, "s0", "");
  WriteStringUnlessEmpty(w, "s", "x");
  WriteStringsUnlessEmpty(w, "l0", {});
  WriteStringsUnlessEmpty(w, "l", {"", "y"});
  w.EndObject();
  // Each key written with 0, false, "" or an empty list is absent; the rest keep their call order.
  EXPECT_EQ(w.Take(), R"({"i":-2,"u":3,"b":true,"s":"x","l":["","y"]})");
}

}  // namespace
}  // namespace quarlo::report
