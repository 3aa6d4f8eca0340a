// Quoting text as a Go string literal, exactly as strconv.Quote does it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarlo::gomodel::strconv {

// Quote returns s in double quotes with Go's escapes: \a \b \f \n \r \t
// \v \\ \", \xNN for bytes that are not valid UTF-8 and for other ASCII
// control characters, \uNNNN and \UNNNNNNNN for code points that Go does
// not count as printable.
std::string Quote(std::string_view s);

// Unquote returns the value of s read as a Go string or rune literal in
// double quotes, back quotes or single quotes, exactly as strconv.Unquote
// does; nullopt where strconv.Unquote fails with a syntax error.
std::optional<std::string> Unquote(std::string_view s);

// IsPrint reports whether Go's strconv.IsPrint accepts r.
bool IsPrint(char32_t r);

// PrintableRange is a range [Lo, Hi] of printable code points.
struct PrintableRange {
  char32_t Lo;
  char32_t Hi;
};

extern const PrintableRange kPrintableRanges[];
extern const int kPrintableRangeCount;

}  // namespace quarlo::gomodel::strconv
