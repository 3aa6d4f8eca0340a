// The directives of a printf format as Go's fmt package reads them, and the
// arguments a call with a given number of arguments consumes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quarlo::rules {

// PrintfIndex is an explicit argument index "[n]" in a directive.
struct PrintfIndex {
  bool present = false;
  // ok says that the brackets held a decimal number fmt accepts; number is
  // then the argument it names, counted from 1 (0 and numbers past the
  // arguments passed are ok here and refused only when a call is resolved).
  bool ok = false;
  int number = 0;
};

// PrintfNumberKind says how a width or a precision is given.
enum class PrintfNumberKind { None, Literal, Star };

// PrintfNumber is a directive's width or precision, with the index written
// in front of it ("%[2]*d", "%.[2]*d"; in "%[2]d" the index stands before an
// absent width and names the verb's argument). A precision of "." alone is
// the literal 0.
struct PrintfNumber {
  PrintfNumberKind kind = PrintfNumberKind::None;
  int value = 0;  // for Literal
  PrintfIndex index;
};

// PrintfDirective is one item of a format, from its "%" up to and including
// its verb, in fmt's order of parts: flags, index, width, ".", index,
// precision, index, verb.
struct PrintfDirective {
  size_t start = 0;  // byte offset of the "%"
  size_t end = 0;    // just after the verb
  bool sharp = false, zero = false, plus = false, minus = false, space = false;
  PrintfNumber width;
  bool hasPrecision = false;  // a "." that is not the format's last byte
  PrintfNumber precision;
  // verbIndex is the index written just before the verb, which fmt looks
  // for only when no well-formed index has been read since the last star.
  PrintfIndex verbIndex;
  // verb is the rune after the other parts, which may be any rune ('%'
  // prints itself and consumes nothing); noVerb marks a format that ends
  // before it.
  char32_t verb = 0;
  bool noVerb = false;
};

// ParsePrintfFormat splits format (the text the call passes, escapes
// already interpreted) into its directives, in order. A directive that
// reaches the end of the format without a verb is the last one.
std::vector<PrintfDirective> ParsePrintfFormat(std::string_view format);

// PrintfArgUse is what fmt does with the arguments of a call, numbered from
// 1: the arguments printed by verbs in order, those read as a width or a
// precision in order, the verbs left without an argument (%!d(MISSING)) or
// with a refused index (%!d(BADINDEX)), whether the format ended inside a
// directive (%!(NOVERB)), and the arguments fmt reports as unused
// (%!(EXTRA ...)), which it does only when no directive is reordered.
struct PrintfArgUse {
  std::vector<int> verbArgs;
  std::vector<int> starArgs;
  int missing = 0;
  int badIndex = 0;
  bool noVerb = false;
  std::vector<int> extra;

  bool operator==(const PrintfArgUse&) const = default;
};

// ResolvePrintfArgs follows fmt's argument counter through directives for a
// call that passes numArgs arguments after the format.
PrintfArgUse ResolvePrintfArgs(const std::vector<PrintfDirective>& directives, int numArgs);

}  // namespace quarlo::rules
