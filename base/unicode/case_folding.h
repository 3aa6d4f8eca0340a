// Simple Unicode case folding, as Go's unicode.SimpleFold and
// strings.EqualFold apply it.
#pragma once

#include <string_view>

namespace quarlo::base::unicode {

// SimpleFold returns the next code point after r in r's case orbit (the
// code points that are equal under simple folding), wrapping around to the
// smallest, as Go's unicode.SimpleFold does: 'A' gives 'a', 'a' gives 'A',
// 'k' gives U+212A KELVIN SIGN, which gives 'K'. A code point without case
// gives itself.
char32_t SimpleFold(char32_t r);

// EqualFold reports whether a and b, read as UTF-8, are equal under simple
// case folding, as Go's strings.EqualFold does: "ID" and "id" are, "ß" and
// "ss" are not. Every byte that is not valid UTF-8 reads as U+FFFD, so two
// such bytes are equal whatever their values.
bool EqualFold(std::string_view a, std::string_view b);

}  // namespace quarlo::base::unicode
