/*
 * Checks IsFalseAlarm against a table of lines, each with the rule code asked for and the expected
 * answer. The cases cover where the mark sits, how the number ends, and how invalid bytes and
 * digits of other scripts are treated.
 */
#include "analyzer/analysis/false_alarm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::analysis {
namespace {

TEST(IsFalseAlarm, Cases) {
  struct Case {
    std::string name;
    std::string line;
    std::string code;
    bool want;
  };
  // In the three-slash case the only piece after "//" is "/-V8001", which does not start with
  // "-V". Superscript two is no decimal digit, so the number stops at "8001" and the line matches.
  const std::vector<Case> cases = {
      {"mark for the rule", "x := a == a //-V8001", "V8001", true},
      {"text after the digits", "x := a == a //-V8001, checked by hand", "V8001", true},
      {"mark at the start of the line", "//-V8001", "V8001", true},
      {"second comment on the line", "x // note //-V8001", "V8001", true},
      {"mark for another rule", "x //-V8002", "V8001", false},
      {"lower-case v", "x //-v8001", "V8001", false},
      {"blank after the slashes", "x // -V8001", "V8001", false},
      {"longer number", "x //-V80011", "V8001", false},
      {"shorter number", "x //-V800", "V8001", false},
      {"no comment at all", "x -V8001", "V8001", false},
      {"three slashes split before the minus", "x ///-V8001", "V8001", false},
      {"invalid byte ends the digits", "x //-V8001\xFF", "V8001", true},
      // Digits of other scripts continue the number, so these spell no ASCII code.
      {"Arabic-Indic digit after the code", "x //-V8001\xD9\xA3", "V8001", false},
      {"full-width digit after the code", "x //-V8001\xEF\xBC\x98", "V8001", false},
      {"Arabic-Indic digits instead of ASCII", "x //-V\xD9\xA8\xD9\xA0\xD9\xA0\xD9\xA1", "V8001",
       false},
      {"superscript two is not a decimal digit", "x //-V8001\xC2\xB2", "V8001", true},
  };
  for (const Case& c : cases) {
    // All cases share one test, so the case name is printed with any failure.
    EXPECT_EQ(IsFalseAlarm(c.line, c.code), c.want) << c.name;
  }
}

}  // namespace
}  // namespace quarlo::analysis
