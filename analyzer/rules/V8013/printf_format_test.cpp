// The printf format parser against fmt itself: every row is also run
// through fmt.Sprintf by the oracle, and the arguments fmt consumed must be
// those the parser resolves. The second table lists where V8013's reading of
// a format (AnalyzeFormat) parts from fmt's.
#include "analyzer/rules/V8013/printf_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/rules/V8013/analyze_format.h"
#include "gomodel/strconv/quote.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

struct fmtCase {
  std::string format;  // as the call passes it, escapes interpreted
  int numArgs;
};

// What fmt does with these is read from fmt at test time.
const std::vector<fmtCase> kFmtCases = {
    // Plain verbs, missing and extra arguments.
    {"%d %s", 2},
    {"%d", 0},
    {"%d %d\n", 1},
    {"%d\n", 2},
    {"%v", 1},
    {"%d %d %d", 3},
    // Flags, widths and precisions.
    {"%-+# 0d", 1},
    {"%08.3f", 1},
    {"%6.2f|%-8s|%x", 3},
    {"%.d", 1},
    {"%5.", 1},
    {"%.", 1},
    {"%100000000d", 1},
    // Stars.
    {"%*d", 2},
    {"%-*d", 2},
    {"%.*f", 2},
    {"%*.*f", 3},
    {"%*d", 1},
    {"%d %*d", 1},
    {"%*.*d", 1},
    {"%*", 1},
    {"%.*", 1},
    // Argument indexes.
    {"%[2]d %[1]d", 2},
    {"%[2]d\n", 2},
    {"%[3]d %[1]d\n", 3},
    {"%[2]d %d", 3},
    {"%[3]d %d", 3},
    {"%[1]d %d", 3},
    {"%[3]*.[2]*[1]f", 3},
    {"%[2]*[1]d", 2},
    {"%[2]*[1]d %d", 2},
    {"%[1]*d", 2},
    {"%[1]*[2]*d", 2},
    {"%.[2]d", 2},
    {"%.[2]*d", 3},
    {"%[0]d", 1},
    {"%[2]d", 1},
    {"%[5]d %d", 2},
    {"%[1]5d", 1},
    {"%[1].2d", 1},
    {"%[x]d", 1},
    {"%[1d", 1},
    {"%[]d", 1},
    {"%[", 1},
    {"%[1", 1},
    {"%[123456789]d", 1},
    {"%[2]*d", 1},
    // Percent signs.
    {"100%%", 0},
    {"100%%", 1},
    {"%d%%", 1},
    {"%d%", 1},
    {"%5%d", 1},
    {"%5%", 0},
    {"% %", 0},
    {"%[1]%", 1},
    {"%-", 1},
    // Verbs that are not letters, and runes of several bytes.
    {"%!", 1},
    {"%z", 1},
    {"%T %p", 2},
    {"%w", 1},
    {"%\xc3\xa9", 1},
    {"%\xff", 1},
    {"%5x3d", 1},
    {"%5!*d", 2},
    {"%5**d", 3},
    {"%5[5d", 1},
    {"%5%3d", 1},
    {"%*%3d", 2},
};

std::string listText(const std::vector<int>& values) {
  if (values.empty()) return "-";
  std::string text;
  for (int v : values) {
    if (!text.empty()) text += ",";
    text += std::to_string(v);
  }
  return text;
}

// answerLine spells use as the oracle's printf command answers.
std::string answerLine(const fmtCase& c, const PrintfArgUse& use) {
  std::set<int> stars(use.starArgs.begin(), use.starArgs.end());
  return std::to_string(c.numArgs) + "\t" + gomodel::strconv::Quote(c.format) + "\t" +
         listText(use.verbArgs) + "\t" + listText({stars.begin(), stars.end()}) + "\t" +
         std::to_string(use.missing) + "\t" + std::to_string(use.badIndex) + "\t" +
         (use.noVerb ? "1" : "0") + "\t" + listText(use.extra);
}

std::vector<std::string> fmtAnswers(const std::vector<fmtCase>& cases) {
  testutil::ProcessOptions options;
  for (const fmtCase& c : cases) {
    options.stdinText +=
        std::to_string(c.numArgs) + "\t" + gomodel::strconv::Quote(c.format) + "\n";
  }
  testutil::ProcessResult r =
      testutil::RunProcess({testutil::BinPath("quarlo-golang-oracle"), "printf"}, options);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  return lines;
}

TEST(PrintfFormat, ConsumesTheArgumentsFmtConsumes) {
  std::vector<std::string> answers = fmtAnswers(kFmtCases);
  ASSERT_EQ(answers.size(), kFmtCases.size());
  for (size_t i = 0; i < kFmtCases.size(); ++i) {
    const fmtCase& c = kFmtCases[i];
    PrintfArgUse use = ResolvePrintfArgs(ParsePrintfFormat(c.format), c.numArgs);
    EXPECT_EQ(answerLine(c, use), answers[i]) << "fields: args, format, verbs, stars, missing, "
                                                 "badindex, noverb, extra";
  }
}

// The parts of directives, which the argument counts alone do not show.
TEST(PrintfFormat, SplitsDirectivesIntoTheirParts) {
  std::vector<PrintfDirective> ds = ParsePrintfFormat("a%-08.3fb%[2]*.[1]*[3]xc%\xc3\xa9%");
  ASSERT_EQ(ds.size(), 4u);
  EXPECT_EQ(ds[0].start, 1u);
  EXPECT_EQ(ds[0].end, 8u);
  EXPECT_TRUE(ds[0].minus && ds[0].zero);
  EXPECT_FALSE(ds[0].plus || ds[0].sharp || ds[0].space);
  EXPECT_EQ(ds[0].width.kind, PrintfNumberKind::Literal);
  EXPECT_EQ(ds[0].width.value, 8);
  EXPECT_TRUE(ds[0].hasPrecision);
  EXPECT_EQ(ds[0].precision.value, 3);
  EXPECT_EQ(ds[0].verb, U'f');

  EXPECT_EQ(ds[1].width.kind, PrintfNumberKind::Star);
  EXPECT_EQ(ds[1].width.index.number, 2);
  EXPECT_EQ(ds[1].precision.kind, PrintfNumberKind::Star);
  EXPECT_EQ(ds[1].precision.index.number, 1);
  EXPECT_TRUE(ds[1].verbIndex.ok);
  EXPECT_EQ(ds[1].verbIndex.number, 3);
  EXPECT_EQ(ds[1].verb, U'x');

  EXPECT_EQ(ds[2].verb, U'\u00e9');
  EXPECT_EQ(ds[2].end - ds[2].start, 3u);
  EXPECT_TRUE(ds[3].noVerb);
}

// deviation is a format that V8013 reads otherwise than fmt does.
struct deviation {
  std::string source;  // the literal's text without quotes, as V8013 sees it
  std::string passed;  // the same format as fmt gets it
  int numArgs;
  std::optional<std::set<int>> analyzed;  // AnalyzeFormat's numbers; nullopt: not read
  std::set<int> consumed;                 // what fmt consumes with numArgs arguments
  const char* why;
};

const std::vector<deviation> kDeviations = {
    {"%[0]d", "%[0]d", 1, std::set<int>{0}, {}, "an index is used as written; fmt refuses 0"},
    {"%[2]d", "%[2]d", 1, std::set<int>{2}, {}, "an index past the arguments is counted missing"},
    {"%[5]d %d",
     "%[5]d %d",
     2,
     std::set<int>{5, 6},
     {1},
     "fmt does not move its counter for a refused index"},
    {"%5!*d",
     "%5!*d",
     2,
     std::set<int>{1, 2},
     {1},
     "a precision may start with any character; to fmt \"!\" is the verb"},
    {"%5**d", "%5**d", 3, std::set<int>{1, 2, 3}, {1}, "to fmt the second \"*\" is the verb"},
    {"%5[5d", "%5[5d", 1, std::set<int>{1}, {}, "fmt refuses the unclosed index"},
    {"%5%3d", "%5%3d", 1, std::set<int>{1}, {}, "to fmt \"%5%\" is a percent sign"},
    {"%*%3d", "%*%3d", 2, std::set<int>{1, 2}, {1}, "to fmt \"%*%\" is a percent sign"},
    {"%z", "%z", 1, std::nullopt, {1}, "only letters of fmt's verbs are verbs"},
    {"%d %!", "%d %!", 2, std::nullopt, {1, 2}, "only letters of fmt's verbs are verbs"},
    {"%5%d", "%5%d", 1, std::nullopt, {}, "the item does not match formatVerbReg"},
    {"% %", "% %", 0, std::nullopt, {}, "the item does not match formatVerbReg"},
    {"%[1]*[2]*d", "%[1]*[2]*d", 2, std::nullopt, {1, 2}, "one index per part"},
    {"%d%", "%d%", 1, std::nullopt, {1}, "a format ending in an item is not read"},
    {"\\x25d %d", "%d %d", 2, std::set<int>{1}, {1, 2}, "escapes are not interpreted"},
};

TEST(PrintfFormat, DeviationsOfAnalyzeFormatFromFmt) {
  std::vector<fmtCase> cases;
  for (const deviation& d : kDeviations) cases.push_back({d.passed, d.numArgs});
  std::vector<std::string> answers = fmtAnswers(cases);
  ASSERT_EQ(answers.size(), cases.size());
  for (size_t i = 0; i < kDeviations.size(); ++i) {
    const deviation& d = kDeviations[i];
    PrintfArgUse use = ResolvePrintfArgs(ParsePrintfFormat(d.passed), d.numArgs);
    EXPECT_EQ(answerLine(cases[i], use), answers[i]) << d.why;
    std::set<int> consumed(use.verbArgs.begin(), use.verbArgs.end());
    consumed.insert(use.starArgs.begin(), use.starArgs.end());
    EXPECT_EQ(consumed, d.consumed) << d.source << ": " << d.why;
    EXPECT_EQ(AnalyzeFormat(d.source), d.analyzed) << d.source << ": " << d.why;
  }
}

}  // namespace
}  // namespace quarlo::rules
