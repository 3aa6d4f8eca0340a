// Unicode lower-casing of text, as the log and report file names need it.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::base::unicode {

// LowerCase maps every code point of text to its simple lower-case form; each
// byte that is not part of valid UTF-8 becomes U+FFFD. ASCII-only text keeps
// its bytes apart from A-Z.
std::string LowerCase(std::string_view text);

}  // namespace quarlo::base::unicode
