/*
 * Tests that ParseTomlText refuses texts whose key parts or nesting exceed the shape limits,
 * giving the exact line and reason. It also tests that the same characters inside strings and
 * comments, and shapes right at the limits, parse without error. ReadTomlFile is checked to name
 * the real file path in both a shape refusal and a size refusal. The cases are table-driven, and
 * SCOPED_TRACE names the one that fails.
 */
#include "analyzer/config/toml_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/testutil/temp_dir.h"

namespace quarlo::config {
namespace {

using ::testing::HasSubstr;

const std::string kName = "hostile.toml";
// These strings spell out kMaxKeyParts and kMaxNestingDepth, so changing either limit means
// changing them too.
const std::string kTooManyParts = "the key has more than 128 parts";
const std::string kTooDeep = "tables and arrays nest more than 256 levels deep";

// repeat("a", 3, ".") gives "a.a.a". With no separator the copies are simply joined.
std::string repeat(std::string_view part, size_t count, std::string_view separator = "") {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += separator;
    text += part;
  }
  return text;
}

// Builds the message ParseTomlText gives for a shape violation, with the name in double quotes.
std::string refusedAt(int line, const std::string& reason) {
  return "cannot parse \"" + kName + "\" at line " + std::to_string(line) + ": " + reason;
}

struct hostileCase {
  std::string name;
  std::string text;
  std::string error;
};

// Each text would make the parser, or a walk over the tree it builds,
// recurse once per key part or nesting level.
TEST(ParseTomlTextTest, RefusesTextsThatNestWithoutBound) {
  const std::string longKey = repeat("a", 40000, ".");
  // 300 levels of inline tables, well past the limit of 256: each brace opens a table one level
  // deeper, under the key a.
  const std::string deepInline = repeat("{a=", 300) + "1" + repeat("}", 300);
  // 300 nested empty arrays. With the key x counting one level, depth passes 256 at the 256th
  // bracket.
  const std::string deepArrays = repeat("[", 300) + repeat("]", 300);
  const hostileCase cases[] = {
      {"dotted key", longKey + " = 1\n", refusedAt(1, kTooManyParts)},
      {"dotted key below a header",
       "version = 1\n# settings\n[analyzers.golang]\n" + longKey + " = 1\n",
       refusedAt(4, kTooManyParts)},
      {"quoted parts", repeat("\"a\"", 40000, ".") + " = 1\n", refusedAt(1, kTooManyParts)},
      {"literal parts with blanks", repeat("'a'", 40000, " . ") + " = 1\n",
       refusedAt(1, kTooManyParts)},
      {"one part over the limit", repeat("a", 129, ".") + " = 1\n", refusedAt(1, kTooManyParts)},
      {"table header", "[" + longKey + "]\n", refusedAt(1, kTooManyParts)},
      {"array-of-tables header", "[[" + longKey + "]]\n", refusedAt(1, kTooManyParts)},
      {"header after a multi-line string", "x = \"\"\"\none\ntwo\n\"\"\"\n[" + longKey + "]\n",
       refusedAt(5, kTooManyParts)},
      {"key in an inline table", "x = { " + longKey + " = 1 }\n", refusedAt(1, kTooManyParts)},
      {"key in an inline table in an array", "x = [\n  1,\n  { " + longKey + " = 1 },\n]\n",
       refusedAt(3, kTooManyParts)},
      {"nested inline tables", "x = " + deepInline + "\n", refusedAt(1, kTooDeep)},
      {"nested arrays", "x = " + deepArrays + "\n", refusedAt(1, kTooDeep)},
      {"nested arrays across lines", "x = " + repeat("[\n", 300) + repeat("]", 300) + "\n",
       refusedAt(256, kTooDeep)},
      {"inline tables of long keys",
       "x = " + repeat("{" + repeat("a", 100, ".") + "=", 200) + "1" + repeat("}", 200) + "\n",
       refusedAt(1, kTooDeep)},
      {"long header and long key",
       "[" + repeat("a", 128, ".") + "]\n" + repeat("b", 128, ".") + " = { c = 1 }\n",
       refusedAt(2, kTooDeep)},
      {"header after a byte-order mark",
       "\xEF\xBB\xBF[" + repeat("a", 128, ".") + "]\n" + repeat("b", 128, ".") + " = { c = 1 }\n",
       refusedAt(2, kTooDeep)},
      // The scanner must see where each string really ends: a string that
      // seemed to run on would hide the rest of its line.
      {"after a basic string ending in an escaped backslash",
       "x = [\"a\\\\\", " + deepArrays + "]\n", refusedAt(1, kTooDeep)},
      {"after a basic string with an escaped quote", "x = [\"a\\\"b\", " + deepArrays + "]\n",
       refusedAt(1, kTooDeep)},
      {"after a multi-line string ending in a quote", "x = [\"\"\"a\"\"\"\", " + deepArrays + "]\n",
       refusedAt(1, kTooDeep)},
      {"after a multi-line literal ending in a quote", "x = ['''a'''', " + deepArrays + "]\n",
       refusedAt(1, kTooDeep)},
      {"after a multi-line string ending in two quotes",
       "x = [\"\"\"a\"\"\"\"\", " + deepArrays + "]\n", refusedAt(1, kTooDeep)},
      {"after an unterminated string", "x = \"open\n" + longKey + " = 1\n",
       refusedAt(2, kTooManyParts)},
      {"after an unterminated literal", "x = 'open\n" + longKey + " = 1\n",
       refusedAt(2, kTooManyParts)},
      {"after lines ending in CR LF", "a = 1\r\nb = 2\r\n" + longKey + " = 1\r\n",
       refusedAt(3, kTooManyParts)},
      {"larger than the limit", "x = \"" + std::string(size_t{1} << 20, 'a') + "\"\n",
       "cannot parse \"" + kName + "\": the text is larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TomlTree tree = ParseTomlText(c.text, kName);
    ASSERT_NE(tree.error, nullptr);
    EXPECT_EQ(tree.error->Error(), c.error);
    // Every refusal also leaves the table empty.
    EXPECT_TRUE(tree.table.empty());
  }
}

struct benignCase {
  std::string name;
  std::string text;
};

// The same characters inside strings and comments are data, and shapes up to
// the limits are ordinary documents.
TEST(ParseTomlTextTest, AcceptsDocumentsWithinTheLimits) {
  const std::string longKey = repeat("a", 40000, ".");
  const benignCase cases[] = {
      {"dots in a basic string", "x = \"" + longKey + "\"\n"},
      {"dots in a literal string", "x = '" + longKey + "'\n"},
      {"brackets in a multi-line string",
       "x = \"\"\"\n[" + longKey + "]\n" + repeat("[", 300) + "\n\"\"\"\n"},
      {"brackets in a multi-line literal", "x = '''\n" + repeat("{a=", 300) + "\n'''\n"},
      {"a comment", "# [" + longKey + "]\n" + "# " + repeat("[", 300) + "\n"},
      {"a quoted key holding dots", "\"" + longKey + "\" = 1\n"},
      {"128 parts", repeat("a", 128, ".") + " = 1\n"},
      {"128-part header and 128-part key",
       "[" + repeat("a", 128, ".") + "]\n" + repeat("b", 128, ".") + " = 1\n"},
      {"255 nested arrays", "x = " + repeat("[", 255) + repeat("]", 255) + "\n"},
      {"a long line", "x = \"" + std::string(size_t{900} << 10, 'a') + "\"\n"},
      {"floats and dates in values", "x = 1.5\ny = 1979-05-27T07:32:00Z\nz = [1.0, 2.5]\n"},
      {"a byte-order mark", "\xEF\xBB\xBFversion = 1\n"},
      {"settings",
       "version = 1\n[analyzers.golang]\nrules = { append = [\"V8001=off\"] }\n"
       "source-tree-root = { path = \"src\", use-project-directory = false }\n"
       "[[analyzers.golang.extra]]\nname = \"a.b\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TomlTree tree = ParseTomlText(c.text, kName);
    // gtest streams the message only when the check fails, so Error() is called only on a non-null
    // error.
    EXPECT_EQ(tree.error, nullptr) << tree.error->Error();
  }
}

TEST(ReadTomlFileTest, RefusalsNameTheFile) {
  testutil::TempDir dir;
  // The quoted path in the refusal must be the full path that was written, not just the file name.
  const std::string deep = dir.Write("deep.toml", "[" + repeat("a", 40000, ".") + "]\n").string();
  TomlTree tree = ReadTomlFile(deep);
  ASSERT_NE(tree.error, nullptr);
  EXPECT_EQ(tree.error->Error(), "cannot parse \"" + deep + "\" at line 1: " + kTooManyParts);

  const std::string large =
      dir.Write("large.toml", "# " + std::string((size_t{1} << 20) + 1, 'a') + "\n").string();
  tree = ReadTomlFile(large);
  ASSERT_NE(tree.error, nullptr);
  // HasSubstr is used because the message goes on to state the byte limit.
  EXPECT_THAT(tree.error->Error(), HasSubstr("read " + large + ": the file is too large"));
}

}  // namespace
}  // namespace quarlo::config
