// Upper- and lower-casing of single code points, as Go's unicode package
// maps them.
#pragma once

namespace quarlo::base::unicode {

// ToUpper returns the simple upper-case mapping of r, as Go's
// unicode.ToUpper does; r itself when it has none.
char32_t ToUpper(char32_t r);

// ToLower returns the simple lower-case mapping of r, as Go's
// unicode.ToLower does; r itself when it has none.
char32_t ToLower(char32_t r);

}  // namespace quarlo::base::unicode
