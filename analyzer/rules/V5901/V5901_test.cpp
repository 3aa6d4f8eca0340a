// What V5901's fixtures cannot say: the short message (the detailed text is
// always shown instead), the CWE and OWASP id, and the columns of the
// positions.
#include "analyzer/rules/V5901/V5901.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

TEST(V5901, MessagesNameTheCharacterAndCountIt) {
  struct Case {
    std::string name;
    size_t count;
    std::string message;
    std::string detailed;
  };
  const std::string advice =
      " that may alter its logic. Consider enabling the display of invisible characters in the "
      "code editor.";
  const Case cases[] = {
      {"RLO", 1, "Code contains invisible character" + advice,
       "Code contains invisible 'RLO' character" + advice},
      {"ZWSP", 2, "Code contains invisible characters" + advice,
       "Code contains invisible 'ZWSP' characters" + advice},
      {"ALM", 7, "Code contains invisible characters" + advice,
       "Code contains invisible 'ALM' characters" + advice},
  };
  for (const Case& c : cases) {
    invisibleCharTexts texts = invisibleCharMessages(c.name, c.count);
    EXPECT_EQ(texts.message, c.message) << c.name << " " << c.count;
    EXPECT_EQ(texts.detailed, c.detailed) << c.name << " " << c.count;
  }
}

// fixtureDiagnostics is every warning of the fixture case.
std::vector<analysis::Diagnostic> fixtureDiagnostics(const std::string& fixture) {
  return ruletest::FixtureDiagnostics(
      *NewV5901Rule(), testutil::SourcePath("analyzer/rules/V5901/testdata/" + fixture));
}

TEST(V5901, CarriesCwe570AndTheOwaspId) {
  std::vector<analysis::Diagnostic> found = fixtureDiagnostics("literals");
  ASSERT_FALSE(found.empty());
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 570u) << d.Message;
    EXPECT_EQ(d.SastId, "OWASP-10.2.3") << d.Message;
  }
}

// Each warning covers the first byte of the character, on its own line
// and column, also on the later lines of a comment or a raw string.
TEST(V5901, PointsAtTheCharacterItself) {
  struct Want {
    std::string fixture;
    std::string file;
    uint64_t line;
    uint64_t column;
  };
  const Want wants[] = {
      {"comments", "comments.go", 3, 52},   // a line comment of its own
      {"comments", "comments.go", 6, 35},   // a comment after code
      {"comments", "comments.go", 14, 20},  // the first line of a block comment
      {"comments", "comments.go", 15, 14},  // its second line
      {"comments", "comments.go", 18, 18},  // a line in the middle of one
      {"literals", "literals.go", 5, 21},   // a string literal
      {"literals", "literals.go", 16, 16},  // the first line of a raw string
      {"literals", "literals.go", 17, 8},   // its second line
      {"literals", "literals.go", 22, 11},  // the second line alone
  };
  for (const std::string fixture : {"comments", "literals"}) {
    std::vector<analysis::Diagnostic> found = fixtureDiagnostics(fixture);
    for (const Want& want : wants) {
      if (want.fixture != fixture) continue;
      bool seen = false;
      for (const analysis::Diagnostic& d : found) {
        const analysis::Position& p = d.Positions.front();
        if (!p.File.ends_with("/" + want.file) || p.StartLine != want.line) continue;
        seen = true;
        EXPECT_EQ(p.StartColumn, want.column) << want.file << ":" << want.line;
        EXPECT_EQ(p.EndLine, want.line) << want.file << ":" << want.line;
        EXPECT_EQ(p.EndColumn, want.column + 1) << want.file << ":" << want.line;
      }
      EXPECT_TRUE(seen) << want.file << ":" << want.line;
    }
  }
}

}  // namespace
}  // namespace quarlo::rules
