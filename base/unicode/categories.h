// The general categories of code points that identifiers are judged by, as
// Go's unicode package defines them.
#pragma once

namespace quarlo::base::unicode {

// IsLetter reports whether r is a letter (category L), as Go's
// unicode.IsLetter does.
bool IsLetter(char32_t r);

// IsNumber reports whether r is a number (category N: decimal digits, letter
// numbers such as Roman numerals, and others such as superscripts), as Go's
// unicode.IsNumber does.
bool IsNumber(char32_t r);

// IsUpper reports whether r is an upper-case letter (category Lu), as Go's
// unicode.IsUpper does; title-case letters such as U+01C5 are not.
bool IsUpper(char32_t r);

// IsLower reports whether r is a lower-case letter (category Ll), as Go's
// unicode.IsLower does.
bool IsLower(char32_t r);

// IsSpace reports whether r is white space (the Unicode White_Space
// property: tab, line feed, vertical tab, form feed, carriage return, space,
// U+0085, U+00A0 and the spaces and separators above them), as Go's
// unicode.IsSpace does.
bool IsSpace(char32_t r);

}  // namespace quarlo::base::unicode
