/*
 * Tests parseSuppressionFile against a table of documents and encodeSuppressionFile against exact
 * text. Each table case expects either the decoded entries or an error. The error is matched in
 * full, or by its start when the rest is the parser's own wording, and a failed parse must leave
 * no entries. Separate tests cover a deeply nested ignored value, the writer's indentation and
 * escaping, an empty list, and a round trip through both functions.
 */
#include "analyzer/suppression/suppression_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quarlo::suppression {
namespace {

using ::testing::StartsWith;

// This repeats the bare error text so the cases can compare whole messages and build prefixed
// ones.
constexpr const char* kIncorrect = "the suppression file has an incorrect format";

// kEntry is a complete entry of a.go.
constexpr const char* kEntry =
    R"({"CodeCurrent": 1, "CodeNext": 2, "CodePrev": 3, "ErrorCode": "V8001",
        "FileName": "a.go", "Message": "m"})";

// Each case has a name that becomes the gtest suffix, the document text, and the entries expected
// when the parse succeeds.
struct ParseCase {
  std::string name;
  std::string text;
  // wantError is the whole error text, or its start followed by "..." when
  // the rest is the parser's own account; empty for success.
  std::string wantError;
  std::vector<SuppressedWarning> wantEntries;
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

// Both branches of the decoder are checked in one body: success compares entries, and failure
// compares the message and that no partial entries remain.
TEST_P(Parse, Document) {
  const ParseCase& c = GetParam();
  SuppressionFileResult r = parseSuppressionFile(c.text);
  if (c.wantError.empty()) {
    // gtest builds the streamed message only when the assertion fails, so error is dereferenced
    // only when it is non-null.
    ASSERT_EQ(r.error, nullptr) << r.error->Error();
    EXPECT_EQ(r.file.warnings, c.wantEntries);
    return;
  }
  ASSERT_NE(r.error, nullptr);
  // The trailing "..." is cut off, three characters, and the rest is matched as a prefix;
  // "…format: ..." thus checks only the shared prefix of parser errors.
  if (c.wantError.ends_with("...")) {
    EXPECT_THAT(r.error->Error(), StartsWith(c.wantError.substr(0, c.wantError.size() - 3)));
  } else {
    EXPECT_EQ(r.error->Error(), c.wantError);
  }
  // parseSuppressionFile clears the file on every failure, so no case may see entries from before
  // the error.
  EXPECT_TRUE(r.file.warnings.empty());
}

// These are the fields of kEntry, in the order the brace initialiser takes them.
const SuppressedWarning kA{1, 2, 3, "V8001", "a.go", "m"};

// The cases pin down the decoder's edges: a missing version fails even with an empty list; a lone
// incomplete entry fails while one beside a complete entry is dropped; null keys count as missing;
// null lists and null entries are allowed; keys match in any case; and the hash limits ±2^31 pass
// while 2147483648 and 1.5 fail. The naming lambda turns each case name into the test name, so
// names must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Documents, Parse,
    ::testing::Values(
        ParseCase{"OnlyVersionIsValidAndEmpty", R"({"version": 2})", "", {}},
        ParseCase{"OnlyEmptyWarningsFailsForWantOfVersion", R"({"warnings": []})", kIncorrect, {}},
        ParseCase{"OnlyEntryWithoutCodePrevFails",
                  R"({"version": 2, "warnings": [{"CodeCurrent": 1, "CodeNext": 2,
                      "ErrorCode": "V8001", "FileName": "a.go", "Message": "m"}]})",
                  kIncorrect,
                  {}},
        ParseCase{"EntryWithoutCodePrevBesideACompleteOneIsDropped",
                  std::string(R"({"version": 2, "warnings": [{"CodeCurrent": 7, "CodeNext": 2,
                      "ErrorCode": "V8001", "FileName": "b.go", "Message": "m"}, )") +
                      kEntry + "]}",
                  "",
                  {kA}},
        ParseCase{"NullKeyCountsAsMissing",
                  R"({"version": 2, "warnings": [{"CodeCurrent": 1, "CodeNext": 2,
                      "CodePrev": 3, "ErrorCode": "V8001", "FileName": null, "Message": "m"}]})",
                  kIncorrect,
                  {}},
        ParseCase{"NullEntryIsDropped",
                  std::string(R"({"version": 2, "warnings": [null, )") + kEntry + "]}",
                  "",
                  {kA}},
        ParseCase{"NullVersionFails",
                  std::string(R"({"version": null, "warnings": [)") + kEntry + "]}",
                  kIncorrect,
                  {}},
        ParseCase{"AnyNumberIsAVersion",
                  std::string(R"({"version": 7.5, "warnings": [)") + kEntry + "]}",
                  "",
                  {kA}},
        ParseCase{"NullWarningsAreNone", R"({"version": 2, "warnings": null})", "", {}},
        ParseCase{"UnknownKeysIgnoredAndCaseIgnored",
                  R"({"VERSION": 2, "extra": [1, {}], "Warnings": [{"codecurrent": 1,
                      "CODENEXT": 2, "CodePrev": 3, "errorCode": "V8001", "fileName": "a.go",
                      "message": "m", "Line": 4}]})",
                  "",
                  {kA}},
        ParseCase{"NegativeAndExtremeHashes",
                  R"({"version": 2, "warnings": [{"CodeCurrent": -2147483648,
                      "CodeNext": 2147483647, "CodePrev": 0, "ErrorCode": "", "FileName": "",
                      "Message": ""}]})",
                  "",
                  {{-2147483648, 2147483647, 0, "", "", ""}}},
        ParseCase{"NotJson", "version: 2", std::string(kIncorrect) + ": parse error..."},
        ParseCase{"Empty", "", std::string(kIncorrect) + ": ..."},
        ParseCase{"TrailingData", R"({"version": 2} {})", std::string(kIncorrect) + ": ..."},
        ParseCase{"Truncated", R"({"version": 2, "warnings": [)",
                  std::string(kIncorrect) + ": ..."},
        ParseCase{
            "DocumentIsAnArray", "[]",
            std::string(kIncorrect) + ": the document holds an array where an object is expected"},
        ParseCase{"DocumentIsNull", "null", kIncorrect},
        ParseCase{
            "VersionIsAString", R"({"version": "2"})",
            std::string(kIncorrect) + ": \"version\" holds a string where a number is expected"},
        ParseCase{
            "WarningsIsAnObject", R"({"version": 2, "warnings": {}})",
            std::string(kIncorrect) + ": \"warnings\" holds an object where an array is expected"},
        ParseCase{"EntryIsANumber", R"({"version": 2, "warnings": [1]})",
                  std::string(kIncorrect) +
                      ": \"warnings[0]\" holds the number 1 where an object is expected"},
        ParseCase{"HashIsAString", R"({"version": 2, "warnings": [{"CodeCurrent": "1"}]})",
                  std::string(kIncorrect) +
                      ": \"warnings[0].CodeCurrent\" holds a string where a signed 32-bit "
                      "integer is expected"},
        ParseCase{"HashOutOfRange", R"({"version": 2, "warnings": [{"CodeNext": 2147483648}]})",
                  std::string(kIncorrect) +
                      ": \"warnings[0].CodeNext\" holds the number 2147483648 where a signed "
                      "32-bit integer is expected"},
        ParseCase{"HashIsFractional", R"({"version": 2, "warnings": [{"CodePrev": 1.5}]})",
                  std::string(kIncorrect) +
                      ": \"warnings[0].CodePrev\" holds the number 1.5 where a signed 32-bit "
                      "integer is expected"},
        ParseCase{"MessageIsANumber", R"({"version": 2, "warnings": [{"Message": 3}]})",
                  std::string(kIncorrect) +
                      ": \"warnings[0].Message\" holds the number 3 where a string is expected"},
        ParseCase{"NumberTooLarge", R"({"version": 1e999})", std::string(kIncorrect) + ": ..."},
        ParseCase{"InvalidUtf8BecomesReplacement",
                  "{\"version\": 2, \"warnings\": [{\"CodeCurrent\": 1, \"CodeNext\": 2, "
                  "\"CodePrev\": 3, \"ErrorCode\": \"V8001\", \"FileName\": \"a.go\", "
                  "\"Message\": \"m\xff\"}]}",
                  "",
                  {{1, 2, 3, "V8001", "a.go", "m\ufffd"}}}),
    [](const auto& info) { return info.param.name; });

// The unknown key "x" is never decoded, so the test asks only that a 100000-deep array parses and
// the document still succeeds.
TEST(Parse, DeeplyNestedUnknownValueIsNoCrash) {
  std::string deep =
      R"({"version": 2, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_EQ(parseSuppressionFile(deep).error, nullptr);
}

TEST(Encode, EntriesInKeyOrderWithEscapes) {
  SuppressionFile file;
  // version is set to 9 to show that the encoder ignores it.
  file.version = 9;  // always written as 2
  file.warnings = {{-5, 6, 7, "V8001", "a.go", "x < y && y > z"}};
  EXPECT_EQ(encodeSuppressionFile(file),
            "{\n"
            "  \"version\": 2,\n"
            "  \"warnings\": [\n"
            "    {\n"
            "      \"CodeCurrent\": -5,\n"
            "      \"CodeNext\": 6,\n"
            "      \"CodePrev\": 7,\n"
            "      \"ErrorCode\": \"V8001\",\n"
            "      \"FileName\": \"a.go\",\n"
            "      \"Message\": \"x \\u003c y \\u0026\\u0026 y \\u003e z\"\n"
            "    }\n"
            "  ]\n"
            "}");
}

TEST(Encode, NoEntriesIsAnEmptyArray) {
  // An empty list is written inline as "[]", not across lines.
  EXPECT_EQ(encodeSuppressionFile({}), "{\n  \"version\": 2,\n  \"warnings\": []\n}");
}

TEST(Encode, ReadsBackAsWritten) {
  SuppressionFile file;
  // The message holds quotes, angle brackets and U+2028 to show that escaping survives decoding
  // unchanged.
  file.warnings = {{1, -2, 3, "V8002", "b.go", "\"quoted\" <tag> \u2028"}, kA};
  SuppressionFileResult back = parseSuppressionFile(encodeSuppressionFile(file));
  ASSERT_EQ(back.error, nullptr) << back.error->Error();
  EXPECT_EQ(back.file.warnings, file.warnings);
  // The version reads back as the written constant 2, compared as a double.
  EXPECT_EQ(back.file.version, 2);
}

}  // namespace
}  // namespace quarlo::suppression
