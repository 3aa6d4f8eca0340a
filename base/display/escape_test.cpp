/*
 * Checks Escape in two ways: a table of cases run with the default argument, with kEscape and with
 * kKeep, and a sweep over every single ASCII byte that asserts which ones change.
 */
#include "base/display/escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::base::display {
namespace {

// Each case gives a text and how it is shown inside a line and as a whole
// message that keeps its line feeds and tabs.
TEST(Escape, ControlsAndInvalidBytes) {
  // oneLine is expected from the default and from kEscape, and keepingBreaks from kKeep; they
  // differ only where the text holds a line feed or a tab.
  struct Case {
    std::string name;
    std::string text;
    std::string oneLine;
    std::string keepingBreaks;
  };
  // The invalid cases expect each bad byte to be escaped on its own, e.g. the truncated 0xe2 0x82
  // gives two \x escapes rather than one.
  const std::vector<Case> cases = {
      {"empty", "", "", ""},
      {"plain path", "/home/u/proj/a.go", "/home/u/proj/a.go", "/home/u/proj/a.go"},
      {"backslash and quotes stay", "a\\x1b\"'.go", "a\\x1b\"'.go", "a\\x1b\"'.go"},
      {"colour sequence", "a\x1b[31m.go", "a\\x1b[31m.go", "a\\x1b[31m.go"},
      {"NUL", std::string("a\0b", 3), "a\\x00b", "a\\x00b"},
      {"bell and backspace", "\a\b", "\\a\\b", "\\a\\b"},
      {"line feed", "a\nb", "a\\nb", "a\nb"},
      {"tab", "a\tb", "a\\tb", "a\tb"},
      {"carriage return is always escaped", "ok\rno", "ok\\rno", "ok\\rno"},
      {"breaks of a tool's message", "a\tb\nc\rd", "a\\tb\\nc\\rd", "a\tb\nc\\rd"},
      {"form feed and vertical tab", "\f\v", "\\f\\v", "\\f\\v"},
      {"unit separator", "\x1f", "\\x1f", "\\x1f"},
      {"DEL", "a\x7f", "a\\x7f", "a\\x7f"},
      {"first C1 control", "\xc2\x80", "\\u0080", "\\u0080"},
      {"next line, a C1 control", "c1 \xc2\x85", "c1 \\u0085", "c1 \\u0085"},
      {"CSI, the C1 form of the escape",
       "\xc2\x9b"
       "31m",
       "\\u009b31m", "\\u009b31m"},
      {"last C1 control", "\xc2\x9f", "\\u009f", "\\u009f"},
      {"first character after C1", "\xc2\xa0", "\xc2\xa0", "\xc2\xa0"},
      {"letters outside ASCII", "\xc3\xa9t\xc3\xa9.go", "\xc3\xa9t\xc3\xa9.go",
       "\xc3\xa9t\xc3\xa9.go"},
      {"four-byte character", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"invalid byte", "a\xff.go", "a\\xff.go", "a\\xff.go"},
      {"lone continuation byte", "\x80", "\\x80", "\\x80"},
      {"truncated sequence", "\xe2\x82", "\\xe2\\x82", "\\xe2\\x82"},
      {"overlong form of NUL", "\xc0\x80", "\\xc0\\x80", "\\xc0\\x80"},
      {"encoded surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
      {"encoded U+FFFD is valid", "\xef\xbf\xbd", "\xef\xbf\xbd", "\xef\xbf\xbd"},
  };
  // Together, the first two checks confirm that the default argument is kEscape.
  for (const Case& c : cases) {
    EXPECT_EQ(Escape(c.text), c.oneLine) << c.name;
    EXPECT_EQ(Escape(c.text, Breaks::kEscape), c.oneLine) << c.name;
    EXPECT_EQ(Escape(c.text, Breaks::kKeep), c.keepingBreaks) << c.name;
  }
}

// Every byte value below 0x20 and DEL is escaped, none passes through.
TEST(Escape, NoSingleByteControlPasses) {
  // Bytes from 0x80 up are not valid UTF-8 on their own, so they are covered by the invalid-byte
  // cases in the table instead.
  for (int c = 0; c < 0x80; ++c) {
    std::string shown = Escape(std::string(1, static_cast<char>(c)));
    bool control = c < 0x20 || c == 0x7f;
    // An unchanged byte keeps length 1, while every escape is a backslash plus at least one more
    // character, e.g. 0x07 becomes \a and 0x1f becomes \x1f.
    EXPECT_EQ(shown.size() == 1, !control) << "byte " << c << " shown as " << shown;
  }
}

}  // namespace
}  // namespace quarlo::base::display
