// What V8013's fixtures cannot say: its CWE, the short messages (the report
// shows the detailed texts, which are never much longer), the readings of
// formats item by item, the table of functions, and that nothing is checked
// without type information.
#include "analyzer/rules/V8013/V8013.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analyzer/rules/V8013/analyze_format.h"
#include "analyzer/rules/V8013/format_functions.h"
#include "analyzer/rules/V8013/messages.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using ::testing::IsEmpty;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8013/testdata/" + name);
}

// VisitCallExpr passes kCwe to WithCwe and sets no SAST id, so each of the eight warnings from the
// counts fixture must show exactly that.
TEST(V8013, CarriesCwe685) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8013Rule(), testdata("counts"));
  ASSERT_EQ(found.size(), 8u);
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 685u) << d.Message;
    EXPECT_EQ(d.SastId, "") << d.Message;
  }
}

// VisitCallExpr returns at once when TypesInfo is null, so every fixture case must come back with
// no warnings.
TEST(V8013, RaisesNothingWithoutTypeInformation) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    EXPECT_THAT(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8013Rule(), dir), IsEmpty()) << dir;
  }
}

TEST(V8013, ShortMessagesLeaveOutTheFunction) {
  struct row {
    formatWarningTexts texts;
    std::string message;
    std::string detailed;
  };
  // The Msgf row is the case of a format with no items and three arguments: max is 0, so
  // "Expected: 0". The detailed unreferenced text has no colon before the indexes, unlike the
  // short one.
  const std::vector<row> rows = {
      {ArgumentCountTexts("Printf", 2, 1),
       "Incorrect format. A different number of format items is expected. Expected: 2, "
       "present: 1.",
       "Incorrect format. A different number of format items is expected while calling the "
       "'Printf' function. Expected: 2, present: 1."},
      {ArgumentCountTexts("Msgf", 0, 3),
       "Incorrect format. A different number of format items is expected. Expected: 0, "
       "present: 3.",
       "Incorrect format. A different number of format items is expected while calling the "
       "'Msgf' function. Expected: 0, present: 3."},
      {UnreferencedArgumentsTexts("Errorf", {1}),
       "Incorrect format. Some arguments are not referenced by the format string. Indexes of "
       "ignored arguments: 1.",
       "Incorrect format. Some arguments are not referenced by the format string while calling "
       "the 'Errorf' function. Indexes of ignored arguments 1."},
      {UnreferencedArgumentsTexts("Logf", {1, 3, 10}),
       "Incorrect format. Some arguments are not referenced by the format string. Indexes of "
       "ignored arguments: 1, 3, 10.",
       "Incorrect format. Some arguments are not referenced by the format string while calling "
       "the 'Logf' function. Indexes of ignored arguments 1, 3, 10."},
  };
  for (const row& r : rows) {
    EXPECT_EQ(r.texts.message, r.message);
    EXPECT_EQ(r.texts.detailed, r.detailed);
  }
}

TEST(V8013, JoinsNumbersWithCommas) {
  // A comma goes only between numbers, so an empty list gives an empty text.
  EXPECT_EQ(intsToQuotedString({}), "");
  EXPECT_EQ(intsToQuotedString({7}), "7");
  EXPECT_EQ(intsToQuotedString({1, 2, 30}), "1, 2, 30");
}

TEST(V8013, AnalyzeFormatReadsItemByItem) {
  struct row {
    const char* format;  // source text, escapes as written
    std::optional<std::set<int>> used;
  };
  // Traces: "%*d" gives the star 1 and the verb 2. "%[2]*d %d" uses 2, then 3, then 4, since each
  // use sets the next number. "%5%d" fails because the item text "5%d" does not match
  // formatVerbReg. "%*%3d" reads as two items, "*%3d" (a "%" as the precision character) and then
  // "%3d". "%5x3d" ends its item at the first verb letter "x". In "%d\\n", "n" is no verb letter,
  // so the backslash and "n" are plain text.
  const std::vector<row> rows = {
      {"%d %s", std::set<int>{1, 2}},
      {"%[2]d %[1]d", std::set<int>{1, 2}},
      {"%*d", std::set<int>{1, 2}},
      {"%[3]*.[2]*[1]f", std::set<int>{1, 2, 3}},
      {"100%%", std::set<int>{}},
      {"%d%", std::nullopt},
      {"%5%d", std::nullopt},
      {"", std::set<int>{}},
      {"%d\\n", std::set<int>{1}},
      {"%-8.3f %+q %#x % d %08b", std::set<int>{1, 2, 3, 4, 5}},
      {"%.*f %d", std::set<int>{1, 2, 3}},
      {"%[2]*d %d", std::set<int>{2, 3, 4}},
      {"%[2]d %d %[1]d", std::set<int>{1, 2, 3}},
      {"%[9]T", std::set<int>{9}},
      {"%[12]v", std::set<int>{12}},
      {"%[0]d", std::set<int>{0}},
      {"%[99999999999]d",
       std::set<int>{1}},  // too large for an index: the brackets are passed over
      {"%5!*d", std::set<int>{1, 2}},
      {"%*%3d", std::set<int>{1, 2}},
      {"%5x3d", std::set<int>{1}},
      {"%é", std::nullopt},
      {"%U %w %W %O", std::set<int>{1, 2, 3, 4}},
      {"%y", std::nullopt},
  };
  // The streamed format names the row that failed.
  for (const row& r : rows) EXPECT_EQ(AnalyzeFormat(r.format), r.used) << r.format;
}

TEST(V8013, FormatVerbRegMatchesWholeItems) {
  struct row {
    const char* item;  // after the "%", up to and including the verb letter
    bool matches;
  };
  // "[1]5d" fails because an index may only stand right before the verb. "[1]*[2]*d" fails because
  // a second indexed star needs a precision character before it. "dd" fails because the whole item
  // must end at its single verb letter.
  const std::vector<row> rows = {
      {"d", true},          {"-08.3f", true}, {"[2]*.[1]*[3]x", true}, {"*d", true},
      {"5%d", false},       {"[1]5d", false}, {"[1].2d", false},       {"5!*d", true},
      {"[1]*[2]*d", false}, {"z", false},     {"dd", false},           {" +#0-v", true},
  };
  // FullMatch together with the expression's own anchors means that each item text must match from
  // its first character to its last.
  for (const row& r : rows) EXPECT_EQ(RE2::FullMatch(r.item, formatVerbReg), r.matches) << r.item;
}

TEST(V8013, FormattingFunctionsHoldFiftySevenKeys) {
  // A key is a package, a type name (empty for a package-level function) and a function name. The
  // rows show that near variants stay unlisted, such as Warningf on SugaredLogger or Msgf on
  // Logger rather than Event.
  EXPECT_EQ(formattingFunctions.size(), 57u);
  struct row {
    funcKey key;
    bool listed;
  };
  const std::vector<row> rows = {
      {{"fmt", "", "Fprintf"}, true},
      {{"fmt", "", "Println"}, false},
      {{"log", "Logger", "Panicf"}, true},
      {{"testing", "F", "Skipf"}, true},
      {{"testing", "common", "Errorf"}, false},
      {{"zap", "SugaredLogger", "Warnf"}, true},
      {{"zap", "SugaredLogger", "Warningf"}, false},
      {{"zerolog", "Event", "Msgf"}, true},
      {{"zerolog", "Logger", "Msgf"}, false},
      {{"logrus", "", "Warningf"}, true},
      {{"logrus", "Entry", "Tracef"}, true},
  };
  for (const row& r : rows) {
    EXPECT_EQ(formattingFunctions.contains(r.key), r.listed)
        << r.key.packName << "." << r.key.typeName << "." << r.key.funcName;
  }
}

}  // namespace
}  // namespace quarlo::rules
